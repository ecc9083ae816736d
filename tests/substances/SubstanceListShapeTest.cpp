// The substance list as it runs gives the same rows as the composed
// statement, for the filter states of the composer's cases, on the demo
// archive.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "Common/SqlQuery.h"
#include "substances/SubstanceFilterComposer.h"
#include "substances/SubstanceListShape.h"
#include "support/DemoDataModule.h"

namespace {

QStringList rowsOf(const QStringList &statement, const QString &connection) {
  QSqlDatabase db = QSqlDatabase::database(connection);
  QSqlQuery q(db);
  EXPECT_TRUE(q.exec(SqlQuery::translate(statement.join(QLatin1Char('\n')), db)))
      << statement.join(QLatin1Char('\n')).toStdString();
  QStringList rows;
  while (q.next()) {
    QStringList values;
    for (int i = 0; i < q.record().count(); ++i) values << q.value(i).toString();
    rows << values.join(QLatin1Char('|'));
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

}  // namespace

TEST(SubstanceListShape, TheRunningStatementGivesTheComposedRows) {
  VEKTEST_REQUIRE_DEMO(archive);
  struct Case {
    const char *name;
    std::function<void(SubstanceFilterState &)> set;
  };
  const Case cases[] = {
      {"no filter", [](SubstanceFilterState &) {}},
      {"crop",
       [](SubstanceFilterState &s) {
         s.cbFiltroProdVegePa = true;
         s.TvPa = {true, 107, "Melo", 4};
       }},
      {"group with type and interval",
       [](SubstanceFilterState &s) {
         s.cbFiltroProdVegePa = true;
         s.TvPa = {true, 53, "Pomacee", 3};
         s.cbTipologiaPa = {"0003", "Fungicida"};
         s.gg2_Pa = "30";
       }},
      {"tree without a plant node",
       [](SubstanceFilterState &s) {
         s.cbFiltroProdVegePa = true;
         s.TvPa = {true, 0, "Tutti", 1};
       }},
      {"type and chemical group",
       [](SubstanceFilterState &s) {
         s.cbTipologiaPa = {"0003", "Fungicida"};
         s.cbGruppiChimiciPa = {"G01", "x"};
       }},
      {"interval with the tree off",
       [](SubstanceFilterState &s) {
         s.gg1_Pa = "3";
         s.gg2_Pa = "20";
       }},
      {"approved, organic, mode 1",
       [](SubstanceFilterState &s) {
         s.cbPaIscrAllegatoI = true;
         s.cbPaBio = true;
         s.tipoConsulta = 1;
       }},
      {"pending substances",
       [](SubstanceFilterState &s) {
         s.pendingCondition = {"( pa.CODICE = 'SA0001'", "or pa.CODICE = 'SA0005'", ")"};
       }},
  };
  SubstanceFilterComposer composer;
  for (const Case &c : cases) {
    SubstanceFilterState s;
    c.set(s);
    const SubstanceFilterResult r = composer.compose(s);
    const QStringList composed = rowsOf(r.statement, archive->connectionName());
    EXPECT_EQ(rowsOf(SubstanceListRunStatement(r, s), archive->connectionName()), composed)
        << c.name;
  }
}
