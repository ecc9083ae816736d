// The product list as it runs gives the same rows as the composed
// statement, for the filter states of the composer's cases, on the demo
// archive.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "Common/SqlQuery.h"
#include "products/ListDemoArchive.h"
#include "products/ProductListShape.h"

namespace {

// Every row of the statement with every column, sorted.
QStringList rowsOf(const QStringList &statement, const QString &connection) {
  QSqlDatabase db = QSqlDatabase::database(connection);
  QSqlQuery q(db);
  // EXPECT is used because ASSERT cannot leave a function that returns a value. A failed statement
  // is reported with its text and then yields no rows.
  EXPECT_TRUE(q.exec(SqlQuery::translate(statement.join(QLatin1Char('\n')), db)))
      << statement.join(QLatin1Char('\n')).toStdString();
  QStringList rows;
  while (q.next()) {
    QStringList values;
    // Columns are joined by position, so the two statements must also agree in the number and
    // order of their columns. A null and an empty text read the same here.
    for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
    rows << values.join(QLatin1Char('|'));
  }
  // Sorting takes the row order out of the comparison, while duplicate rows stay and must match in
  // number.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Level 4 is used for single crops such as Melo, level 3 for the group Pomacee.
UseTreeNode node(int id, const char *text, int level) {
  return UseTreeNode{true, id, QString::fromUtf8(text), level};
}

}  // namespace

TEST(ListShape, TheRunningStatementGivesTheComposedRows) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  struct Case {
    const char *name;
    // Changes only the fields the case is about, on a state that is fresh for each case.
    std::function<void(ProductFilterState &)> set;
  };
  const Case cases[] = {
      {"crop",
       [](ProductFilterState &s) {
         s.cbFiltroProdVegePr = true;
         s.TvPr = node(listtest::kMelo, "Melo", 4);
       }},
      {"group with type and interval",
       [](ProductFilterState &s) {
         s.cbFiltroProdVegePr = true;
         s.TvPr = node(53, "Pomacee", 3);
         s.cbTipologiaPr = {"0003", "Fungicida"};
         s.gg2_Pr = "30";
       }},
      {"crop with adversity",
       [](ProductFilterState &s) {
         s.cbFiltroProdVegePr = true;
         s.TvPr = node(listtest::kPero, "Pero", 4);
         s.selectedAdversityCode = listtest::kCarpocapsa;
         s.edAvversita = "Carpocapsa";
       }},
      {"adversity with the tree off",
       [](ProductFilterState &s) {
         // The same crop node as in the case before, but cbFiltroProdVegePr stays at its default,
         // so the two cases differ only in that switch.
         s.TvPr = node(listtest::kPero, "Pero", 4);
         s.selectedAdversityCode = listtest::kCarpocapsa;
         s.edAvversita = "Carpocapsa";
       }},
      {"type alone, mode 2",
       [](ProductFilterState &s) {
         s.cbTipologiaPr = {"0003", "Fungicida"};
         s.tipoConsulta = 2;
       }},
      {"interval alone",
       [](ProductFilterState &s) {
         s.gg1_Pr = "3";
         s.gg2_Pr = "20";
       }},
      {"substance alone",
       [](ProductFilterState &s) { s.cbPrincAtt_Pr = {"SA0005", "x"}; }},
      {"substance in mixtures",
       [](ProductFilterState &s) {
         s.cbPrincAtt_Pr = {"SA0005", "x"};
         s.saMix = SubstanceMix::InMiscela;
       }},
      {"registration dates and expiries",
       [](ProductFilterState &s) {
         s.edDataReg1 = QDate(2000, 1, 1);
         s.cbPrScad = true;
         s.edPrDataScad1 = QDate(2010, 1, 1);
       }},
      {"crop-use expiry",
       [](ProductFilterState &s) {
         s.cbPrScadImp = true;
         s.cbPrScadImpColtura = {QString::number(listtest::kMelo), "Melo"};
         s.edPrDataScadImpColt1 = QDate(2018, 1, 1);
       }},
      {"tree with exclusions and organic",
       [](ProductFilterState &s) {
         s.cbFiltroProdVegePr = true;
         s.TvPr = node(listtest::kMelo, "Melo", 4);
         s.cbEscludiSerraPr = true;
         s.cbPrBio = true;
       }},
      {"warnings and mechanisms",
       [](ProductFilterState &s) {
         s.cbAvvertPrInc = {"A", "Attenzione"};
         s.edMoAEsc = "'1'";
       }},
  };
  // One composer serves all the cases in turn, so nothing of one case may remain in the result of
  // the next.
  ProductFilterComposer composer;
  for (const Case &c : cases) {
    ProductFilterState s;
    // A fixed day keeps the expiry conditions independent of the date of the run. It is set before
    // the case, which could therefore replace it.
    s.today = QDate(2026, 12, 1);
    c.set(s);
    const ProductFilterResult r = composer.compose(s);
    ASSERT_TRUE(r.hasFilter()) << c.name;
    const QStringList composed = rowsOf(r.statement, archive->connectionName());
    // The run statement is built from the composed result and the same state, so both must be
    // passed unchanged from compose().
    EXPECT_EQ(rowsOf(ProductListRunStatement(r, s), archive->connectionName()), composed) << c.name;
    // Two empty lists would also be equal, so each case must select at least one row of the demo
    // archive; a new case needs values that do.
    EXPECT_FALSE(composed.isEmpty()) << c.name;
  }
}
