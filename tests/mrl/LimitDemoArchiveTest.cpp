// The limit list on the demo archive: the uses of every row computed for
// the whole list give what the per-row rule (TImpLMR, one statement per
// row) gives, letters in the same order; the statement that runs gives the
// rows of the composed one.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "mrl/LimitListGrid.h"
#include "mrl/LimitPageData.h"
#include "mrl/LimitUses.h"
#include "support/DemoDataModule.h"

namespace {

QList<QPair<QString, int>> pairsOf(const QString &connection, const QString &sql) {
  QList<QPair<QString, int>> pairs;
  SqlQuery q(QStringLiteral("qPairs"), nullptr, connection);
  q.setSql({sql});
  q.open();
  for (int r = 0; r < q.recordCount(); ++r)
    pairs.append({q.recordValue(r, 0).toString(), q.recordValue(r, 1).toInt()});
  return pairs;
}

QString textOf(const QVariant &value) {
  return value.isNull() ? QStringLiteral("<null>") : value.toString();
}

QVariant scalar(const QString &connection, const QString &sql) {
  SqlQuery q(QStringLiteral("qScalar"), nullptr, connection);
  q.setSql({sql});
  q.open();
  return q.isEmpty() ? QVariant() : q.recordValue(0, 0);
}

// Every value of a row as text (booleans as booleans), for the fields of
// the composed statement.
QStringList rowTexts(const MemTable &t, const QStringList &fields) {
  QStringList rows;
  for (int r = 0; r < t.recordCount(); ++r) {
    QStringList values;
    for (const QString &field : fields) {
      const QVariant v = t.recordValue(r, field);
      values << (field == QLatin1String("ImpiegoAutorizzato") ? QString::number(VarToBoolZ(v))
                                                              : textOf(v));
    }
    rows << values.join(QLatin1Char('|'));
  }
  return rows;
}

}  // namespace

TEST(LimitDemoArchive, TheUsesOfEveryRowAreThoseOfThePerRowRuleLettersInTheSameOrder) {
  VEKTEST_REQUIRE_DEMO(archive);
  const QString connection = archive->connectionName();
  // Every limit, and every substance with uses on every plant product of
  // the MRL tree.
  QList<QPair<QString, int>> pairs =
      pairsOf(connection, QStringLiteral("select CODICE_PA, ID_PV from LMR"));
  pairs << pairsOf(connection,
                   QStringLiteral("select distinct i.CODICE_PA, pv.ID_PV from IMPIEGHI_PA i, "
                                  "PRODOTTI_VEGETALI pv where pv.A_LMR = 1"));
  QStringList codes;
  for (const auto &[code, plantProduct] : pairs)
    if (!codes.contains(code)) codes << code;
  // The substances by their codes, or every substance of the archive read.
  for (const int codeListLimit : {LimitUseIndex::kCodeListLimit, 0}) {
    const QStringList &substances = codes;
    LimitUseIndex index;
    index.load(connection, substances, codeListLimit);
    int twoLetters = 0, dated = 0, differentInterval = 0;
    for (const auto &[code, plantProduct] : pairs) {
      SCOPED_TRACE((code + QLatin1Char('/') + QString::number(plantProduct)).toStdString());
      TImpLMR perRow(connection);
      perRow.CodicePA = code;
      perRow.IdPV = plantProduct;
      perRow.Calcola();
      const LimitRowUses set = index.of(code, plantProduct);
      ASSERT_EQ(set.use.tipiImpiego, perRow.TipiImpiego);
      ASSERT_EQ(set.use, perRow.result());
      const QVariant authorised =
          scalar(connection, QStringLiteral("select dbo.IMPIEGO_PA_NEW(%1, %2)")
                                 .arg(QuotedStr(code))
                                 .arg(plantProduct));
      ASSERT_EQ(set.authorised, VarToBoolZ(authorised));
      twoLetters += perRow.TipiImpiego.contains(QLatin1Char(','));
      dated += perRow.DataScadenza.isValid();
      differentInterval += perRow.ConCarenzaDiversa;
    }
    // The comparison met letters in an order, dates and flags.
    EXPECT_GT(twoLetters, 0);
    EXPECT_GT(dated, 0);
    EXPECT_GT(differentInterval, 0);
  }
}

TEST(LimitDemoArchive, TheListRunsTheRowsOfTheComposedStatementInItsOrder) {
  VEKTEST_REQUIRE_DEMO(archive);
  const QString connection = archive->connectionName();
  const int ortaggi = scalar(connection, QStringLiteral("select ID_PV from PRODOTTI_VEGETALI "
                                                        "where LIVELLO = 1 and CODICE = '0200000'"))
                          .toInt();
  const int apples =
      scalar(connection, QStringLiteral("select ID_PV from PRODOTTI_VEGETALI where CODICE = "
                                        "'0130010'"))
          .toInt();
  const QString fungicide = scalar(connection, QStringLiteral("select COD_TIPO from TIPOLOGIE "
                                                              "where DECODIFICA = 'Fungicida'"))
                                .toString();
  const QString group =
      scalar(connection, QStringLiteral("select min(COD_GRUPPOCHIMICO) from GRUPPICHIMICI_PER_PA"))
          .toString();
  ASSERT_GT(ortaggi, 0);
  ASSERT_GT(apples, 0);
  std::vector<LimitFilterState> states;
  LimitFilterState s;
  s.cbPrincAtt_Lmr = {QStringLiteral("SA0011"), QStringLiteral("Rame")};
  states.push_back(s);
  s = LimitFilterState();
  s.cbTipologiaLmr = {fungicide, QStringLiteral("Fungicida")};
  states.push_back(s);
  s.cbGruppiChimiciLmr = {group, QStringLiteral("Gruppo")};
  states.push_back(s);
  for (int node : {ortaggi, apples}) {
    s = LimitFilterState();
    s.cbFiltroProdVegeLmr = true;
    s.TvLmr = {true, node, QStringLiteral("nodo"), 1};
    states.push_back(s);
    s.cbEscludiDetAna = s.cbEsclSARev = true;
    states.push_back(s);
    s.cbIncludiSAUE = s.cbBioLMR = true;
    states.push_back(s);
  }
  s = LimitFilterState();
  s.cbIncludiLMRFuturi = true;
  states.push_back(s);
  s.cbImpiegoItalia = true;
  s.cbFiltroProdVegeLmr = true;
  s.TvLmr = {true, ortaggi, QStringLiteral("nodo"), 1};
  states.push_back(s);

  LimitPageData data(connection);
  int listed = 0;
  for (const LimitFilterState &state : states) {
    const LimitFilterResult composed = LimitFilterComposer().compose(state);
    SqlQuery reference(QStringLiteral("qReference"), nullptr, connection);
    reference.setSql(composed.statement);
    reference.open();
    if (composed.authorisedUseOnly)
      reference.setFilter([](const MemTable &t, int row) {
        return VarToBoolZ(t.rowValue(row, QStringLiteral("ImpiegoAutorizzato")));
      });
    QStringList fields;
    for (int f = 0; f < reference.fieldCount(); ++f) fields << reference.field(f)->fieldName();
    bool saveQuery = false;
    ASSERT_EQ(data.applyFilter(state, saveQuery), FilterRunOutcome::Applied);
    SCOPED_TRACE(composed.statusText().toStdString());
    QStringList expected = rowTexts(reference, fields), actual = rowTexts(data.qLmr, fields);
    // The order of the statement: by substance and plant-product code. A
    // list read in parts (any but one substance's) comes by parts of
    // substances in the order the grid shows them; the rows of each
    // substance keep the statement's order.
    const QStringList order{QStringLiteral("CODICE_PA"), QStringLiteral("CODICE_PV")};
    QStringList actualOrder = rowTexts(data.qLmr, order),
                expectedOrder = rowTexts(reference, order);
    if (!state.cbPrincAtt_Lmr.Filled()) {
      const auto bySubstance = [](const QString &a, const QString &b) {
        return a.section(QLatin1Char('|'), 0, 0) < b.section(QLatin1Char('|'), 0, 0);
      };
      std::stable_sort(actualOrder.begin(), actualOrder.end(), bySubstance);
      std::stable_sort(expectedOrder.begin(), expectedOrder.end(), bySubstance);
    }
    EXPECT_EQ(actualOrder, expectedOrder);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
    listed += actual.size();
  }
  EXPECT_GT(listed, 100);
}

// A wide list shows its first rows while the rest is still to be read: the
// grid's rows as they come are the first rows of the whole list, in the
// same order, and the rest follows without moving them.
TEST(LimitDemoArchive, AWideListShowsItsFirstRowsAsTheWholeListOrdersThem) {
  VEKTEST_REQUIRE_DEMO(archive);
  LimitPageData data(archive->connectionName());
  // The demo's list is a few screens long: a first part of a screen.
  data.qLmr.setFirstPartRows(40);
  GridData grid;
  DefineLimitListColumns(grid);
  grid.setTable(&data.qLmr);
  // Every fungicide's limits.
  LimitFilterState state;
  state.cbTipologiaLmr = {
      scalar(archive->connectionName(), QStringLiteral("select COD_TIPO from TIPOLOGIE "
                                                       "where DECODIFICA = 'Fungicida'"))
          .toString(),
      QStringLiteral("Fungicida")};
  bool saveQuery = false;
  ASSERT_EQ(data.applyFilter(state, saveQuery), FilterRunOutcome::Applied);
  ASSERT_TRUE(data.qLmr.isLoading());
  const int shown = grid.shownRowCount();
  EXPECT_GE(shown, 40);
  QList<int> first;
  for (int row = 0; row < shown; ++row) first << grid.recordAt(row);

  // The rest, as the event loop reads it: appended after the rows shown.
  int appended = 0;
  QObject::connect(&grid, &GridData::rowsAppended, [&appended] { ++appended; });
  while (data.qLmr.loadMorePart()) {
  }
  EXPECT_GT(appended, 0);
  EXPECT_FALSE(data.qLmr.isLoading());
  const int whole = grid.shownRowCount();
  EXPECT_EQ(whole, data.qLmr.recordCount());
  EXPECT_GT(whole, shown);
  for (int row = 0; row < shown; ++row) EXPECT_EQ(grid.recordAt(row), first[row]) << row;

  // The same order as the grid gives the list read whole.
  QList<int> asCome;
  for (int row = 0; row < whole; ++row) asCome << grid.recordAt(row);
  grid.sortBy(QStringLiteral("dbGridLmrDecoPAd"), Qt::DescendingOrder);
  grid.sortBy(QStringLiteral("dbGridLmrDecoPAd"), Qt::AscendingOrder);
  QList<int> sorted;
  for (int row = 0; row < whole; ++row) sorted << grid.recordAt(row);
  EXPECT_EQ(asCome, sorted);
}
