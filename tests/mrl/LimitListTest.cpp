// The limit list on a small archive: the rows and their calculated fields,
// the texts and colours of the grid, the refused empty filter, the tree's
// subtree, the row filter of "Impiego in Italia", the sheets' record, the
// hand-off of a row, the statement saved to "LMR.sql".
#include <gtest/gtest.h>

#include <QFile>

#include "Common/DisplayTexts.h"
#include "Common/GridData.h"
#include "Common/VEKUtils.h"
#include "mrl/LimitArchiveFixture.h"
#include "mrl/LimitHandOffs.h"
#include "mrl/LimitListFields.h"
#include "mrl/LimitListGrid.h"
#include "mrl/LimitPageData.h"

namespace {

// Runs the page data and its grid against a small archive, opened for each test and closed after
// it. A filter state goes through apply() into data->qLmr, and the tests read the outcome back as
// raw field values or, through text(), as the grid writes it. The page data is built on the
// connection and the grid points at a table inside the page data, so set-up goes connection, data,
// grid and tear-down goes the other way. Rows are looked up with record(), so the checks do not
// depend on the order of the list.
class LimitList : public ::testing::Test {
 protected:
  void SetUp() override {
    connection_ = limitfixture::OpenArchive();
    data = std::make_unique<LimitPageData>(connection_);
    DefineLimitListColumns(grid);
    grid.setTable(&data->qLmr);
  }
  void TearDown() override {
    // The grid is still alive when the page data is destroyed on the next line, so it lets go of
    // the table first.
    grid.setTable(nullptr);
    data.reset();
    limitfixture::CloseArchive(connection_);
  }

  FilterRunOutcome apply(const LimitFilterState &state) {
    // Runs through this helper save no statement; the test of the flag calls applyFilter itself.
    bool saveQuery = false;
    return data->applyFilter(state, saveQuery);
  }

  static LimitFilterState substance(const char *code) {
    LimitFilterState s;
    // The code stands for both parts of the combo's value, so the status text reads "Filtro
    // applicato: ZOLFO" and not the name "Zolfo".
    s.cbPrincAtt_Lmr = {QLatin1String(code), QLatin1String(code)};
    return s;
  }

  // The record of a substance on a plant product and a MoA code.
  int record(const QString &code, int plantProduct, const QString &moa = QString()) const {
    const MemTable &t = data->qLmr;
    // The first match wins. A null moa, the default, accepts any MoA code; an empty but non-null
    // one would ask for a row whose code is empty.
    for (int r = 0; r < t.recordCount(); ++r)
      if (t.recordValue(r, "CODICE_PA").toString() == code &&
          t.recordValue(r, "ID_PV").toInt() == plantProduct &&
          (moa.isNull() || t.recordValue(r, "CODICE_MOA").toString() == moa))
        return r;
    // -1 stands for no match and is not a record number to read with.
    return -1;
  }

  QString text(int rec, const char *column) const {
    // A column's id is the grid's name followed by the field's: "LMR" gives "dbGridLmrLMR".
    return grid.displayText(
        rec, grid.columns().indexOf(QStringLiteral("dbGridLmr") + QLatin1String(column)));
  }

  QString connection_;
  std::unique_ptr<LimitPageData> data;
  GridData grid;
};

}  // namespace

TEST_F(LimitList, TwoModesOfActionGiveTwoRowsWithTheUsesOfTheRowAndItsParents) {
  ASSERT_EQ(apply(substance("ZOLFO")), FilterRunOutcome::Applied);
  const MemTable &t = data->qLmr;
  // Ortaggi is not a plant product of the MRL lists (RICERCA 0).
  ASSERT_EQ(t.recordCount(), 2);
  // Substance and plant product are the same in both rows, so the MoA code is needed to tell them
  // apart.
  const int m02 = record("ZOLFO", 3, "FRAC M02");
  const int un = record("ZOLFO", 3, "IRAC UN");
  ASSERT_GE(m02, 0);
  ASSERT_GE(un, 0);
  EXPECT_EQ(t.recordValue(m02, "DECO_GRUPPO_MOA").toString(), "Zolfo inorganico");
  for (int rec : {m02, un}) {
    EXPECT_EQ(t.recordValue(rec, "DecoPAd").toString(), "Zolfo");
    // Seed on Pomacee (key 2) and crop on Melo (key 3): S then C, each
    // once; the revoked soil use does not count; the flag of the last use
    // (key 6).
    EXPECT_EQ(t.recordValue(rec, "TipoImpiego").toString(), "S,C");
    EXPECT_FALSE(t.recordValue(rec, "CarenzaDiversa").toBool());
    EXPECT_TRUE(t.recordValue(rec, "ImpiegoAutorizzato").toBool());
    // Several types are joined in one field, so they add no rows: the count stays at one row for
    // each MoA code.
    EXPECT_EQ(t.recordValue(rec, "Tipologia").toString(), "Acaricida, Fungicida");
    // The asterisk comes from the flag stored with the limit: 0.05 with it reads "0,05*".
    EXPECT_EQ(text(rec, "LMR"), "0,05*");
    EXPECT_EQ(text(rec, "DecoPAd"), "Zolfo");
    EXPECT_EQ(text(rec, "RiferimentoNormativo"), "Reg. (UE) 2025/1");
    EXPECT_TRUE(grid.cellStyle(rec, grid.columns().indexOf("dbGridLmrDecoPAd")).isNone());
  }
  EXPECT_EQ(grid.footerText(grid.columns().indexOf("dbGridLmrDecoPAd")), "Record: 2");
  EXPECT_EQ(data->statusText(), QStringLiteral("Filtro applicato: ZOLFO"));
}

TEST_F(LimitList, ARevokedSubstanceIsMarkedAndItsFutureAndPreviousLimitsAreWrittenOut) {
  ASSERT_EQ(apply(substance("RAME")), FilterRunOutcome::Applied);
  const int rec = record("RAME", 4);
  ASSERT_GE(rec, 0);
  // The marker belongs to the grid's text only; the field DecoPAd itself stays "Rame ossicloruro",
  // as the last test reads it.
  EXPECT_EQ(text(rec, "DecoPAd"), "Rame ossicloruro (**)");
  EXPECT_EQ(grid.cellStyle(rec, grid.columns().indexOf("dbGridLmrDecoPAd")).kind,
            GridStyle::TestoRosso);
  // A limit of 0 shows nothing; no use, no letters.
  EXPECT_EQ(text(rec, "LMR"), "");
  EXPECT_EQ(text(rec, "TipoImpiego"), "");
  EXPECT_FALSE(data->qLmr.recordValue(rec, "ImpiegoAutorizzato").toBool());
  EXPECT_EQ(text(rec, "LmrFuturo"), "0,1 dal 01/01/2025");
  EXPECT_EQ(text(rec, "LmrPrec"), "0,2* fino al 31/12/2024");
  // The document is chosen by the id of the grid column. A limit without a document and the plant
  // product column both give an empty text.
  EXPECT_EQ(LimitDocumentOf(data->qLmr, rec, "dbGridLmrLmrFuturo"), "https://example.org/plan.pdf");
  EXPECT_EQ(LimitDocumentOf(data->qLmr, rec, "dbGridLmrLmrPrec"), "");
  EXPECT_EQ(LimitDocumentOf(data->qLmr, rec, "dbGridLmrProdottoVegetale"), "");
}

// The two functions differ in the blanks: without the flag LimitValueText ends in two of them,
// "0,1  " against "0,1*", while LimitChangeText adds none. A limit that is missing, 0 or not a
// number gives an empty text, even with a flag or a date beside it.
TEST(LimitTexts, LimitsAndTheirChangesAreWrittenAsItaliansReadThem) {
  const struct {
    QVariant limit;
    bool lod;
    // An ISO date as text. An empty text counts as no date, so 3.0 gives "3" with no " dal " after
    // it.
    QVariant date;
    // The last two texts come from the same function and differ only in the words put before the
    // date.
    const char *inForce, *future, *previous;
  } cases[] = {
      {QVariant(), false, QVariant(), "", "", ""},
      {0.0, true, QVariant("2025-01-01"), "", "", ""},
      {0.05, true, QVariant(), "0,05*", "0,05*", "0,05*"},
      {0.1, false, QVariant("2025-01-01"), "0,1  ", "0,1 dal 01/01/2025", "0,1 fino al 01/01/2025"},
      {0.1, true, QVariant("2025-01-01"), "0,1*", "0,1* dal 01/01/2025", "0,1* fino al 01/01/2025"},
      {3.0, false, QVariant(""), "3  ", "3", "3"},
      {QVariant("x"), false, QVariant(), "", "", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.inForce);
    EXPECT_EQ(LimitValueText(c.limit, c.lod), QString::fromUtf8(c.inForce));
    EXPECT_EQ(LimitChangeText(c.limit, c.lod, c.date, QStringLiteral(" dal ")),
              QString::fromUtf8(c.future));
    EXPECT_EQ(LimitChangeText(c.limit, c.lod, c.date, QStringLiteral(" fino al ")),
              QString::fromUtf8(c.previous));
  }
}

TEST_F(LimitList, WithoutAConditionNothingRunsAndTheListKeepsWhatItShowed) {
  ASSERT_EQ(apply(substance("ZOLFO")), FilterRunOutcome::Applied);
  // Kept to show that a refused run leaves even the statement of the open list alone.
  const QString statement = data->qLmr.sqlText();
  LimitFilterState onlyItaly;
  onlyItaly.cbImpiegoItalia = true;
  LimitFilterState rootOnly;
  rootOnly.cbFiltroProdVegeLmr = true;
  // An empty state, the tick for Italy by itself, and the tree's tick with no node chosen: none of
  // them counts as a condition.
  for (const LimitFilterState &state : {LimitFilterState(), onlyItaly, rootOnly}) {
    EXPECT_EQ(apply(state), FilterRunOutcome::NoFilter);
    EXPECT_TRUE(data->qLmr.isOpen());
    EXPECT_EQ(data->qLmr.recordCount(), 2);
    EXPECT_EQ(data->qLmr.sqlText(), statement);
    EXPECT_EQ(data->statusText(), QStringLiteral("Filtro applicato: ZOLFO"));
  }
}

TEST_F(LimitList, ATreeNodeRestrictsToItsPlantProductAndThoseBelow) {
  const struct {
    int node;
    std::vector<int> plantProducts;
  } cases[] = {{1, {3, 4}}, {2, {3, 4}}, {3, {3}}, {4, {4}}};
  for (const auto &c : cases) {
    LimitFilterState s;
    s.cbFiltroProdVegeLmr = true;
    s.TvLmr = {true, c.node, QStringLiteral("nodo"), 1};
    ASSERT_EQ(apply(s), FilterRunOutcome::Applied);
    std::vector<int> listed;
    for (int r = 0; r < data->qLmr.recordCount(); ++r) {
      const int id = data->qLmr.recordValue(r, "ID_PV").toInt();
      // ZOLFO fills two rows on plant product 3, so each id is taken once; sorting then makes the
      // comparison independent of the list's order.
      if (std::find(listed.begin(), listed.end(), id) == listed.end()) listed.push_back(id);
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, c.plantProducts) << c.node;
  }
}

TEST_F(LimitList, ImpiegoInItaliaKeepsTheRowsWithAnAuthorisedUse) {
  LimitFilterState s;
  s.cbFiltroProdVegeLmr = true;
  s.TvLmr = {true, 1, QStringLiteral("Frutta"), 1};
  ASSERT_EQ(apply(s), FilterRunOutcome::Applied);
  // Two rows of ZOLFO on plant product 3 and one of RAME on 4, which has no use and so drops out
  // once the tick is set.
  EXPECT_EQ(data->qLmr.recordCount(), 3);
  s.cbImpiegoItalia = true;
  ASSERT_EQ(apply(s), FilterRunOutcome::Applied);
  ASSERT_EQ(data->qLmr.recordCount(), 2);
  for (int r = 0; r < 2; ++r) EXPECT_EQ(data->qLmr.recordValue(r, "CODICE_PA").toString(), "ZOLFO");
  // The next run without the tick lists them all again.
  s.cbImpiegoItalia = false;
  ASSERT_EQ(apply(s), FilterRunOutcome::Applied);
  EXPECT_EQ(data->qLmr.recordCount(), 3);
  // The reset closes the list instead of leaving it open and empty, and clears the status text.
  data->resetFilter();
  EXPECT_FALSE(data->qLmr.isOpen());
  EXPECT_EQ(data->statusText(), QString());
}

TEST_F(LimitList, TheSheetsRecordFollowsTheCurrentRowWithTheSameCalculatedFields) {
  ASSERT_EQ(apply(substance("ZOLFO")), FilterRunOutcome::Applied);
  // Either of the two ZOLFO rows will do, as the sheet is opened with the substance and the plant
  // product only.
  data->qLmr.moveTo(record("ZOLFO", 3));
  data->sheet.setActive(true, data->currentSubstance(), data->currentPlantProduct());
  const MemTable &sheet = data->sheet.qLmrDati;
  // One record, although the list has two rows for this substance and plant product.
  ASSERT_EQ(sheet.recordCount(), 1);
  EXPECT_EQ(sheet.recordValue(0, "DecoPAd").toString(), "Zolfo");
  EXPECT_EQ(sheet.recordValue(0, "TipoImpiego").toString(), "S,C");
  EXPECT_EQ(sheet.recordValue(0, "ProdottoVegetale").toString(), "Melo");
  // The sheet's SC_LMR and the list's NoteLMR give the same note.
  EXPECT_EQ(sheet.recordValue(0, "SC_LMR").toString(), "Nota di Zolfo");
  EXPECT_EQ(data->qLmr.recordValue(data->qLmr.currentRecord(), "NoteLMR").toString(),
            "Nota di Zolfo");

  // The sheet stays active across the new run and loads the new current row without another
  // setActive call.
  ASSERT_EQ(apply(substance("RAME")), FilterRunOutcome::Applied);
  EXPECT_EQ(sheet.recordValue(0, "CODICE_PA").toString(), "RAME");
  EXPECT_EQ(sheet.recordValue(0, "LmrFuturo").toString(), "0,1 dal 01/01/2025");
  EXPECT_EQ(SubstanceOfLimitHandOff(SubstanceOfLimit::Then::AllProducts, data->qLmr).substanceCode,
            "RAME");
  // Besides closing the list, the reset turns the sheet off and closes its table. A hand-off from
  // the closed list then carries an empty code, which the caller can test for.
  data->resetFilter();
  EXPECT_FALSE(data->sheet.isActive());
  EXPECT_FALSE(sheet.isOpen());
  EXPECT_TRUE(
      SubstanceOfLimitHandOff(SubstanceOfLimit::Then::Sheet, data->qLmr).substanceCode.isEmpty());
}

TEST_F(LimitList, TheSaveQueryFlagSavesEachStatementToLmrSqlAndStaysSet) {
  QStringList opened;
  // Takes the place of the shell, so the saved file is recorded and not opened. It captures a
  // local list by reference and is therefore removed before the test ends.
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  bool saveQuery = true;
  data->applyFilter(substance("ZOLFO"), saveQuery);
  data->applyFilter(substance("RAME"), saveQuery);
  SetShellOpenHandler({});
  EXPECT_TRUE(saveQuery);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/LMR.sql")));
  // The file of the second run is read: it must hold that run's statement, not the one for ZOLFO.
  QFile saved(opened[1]);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("'RAME'")));
  saved.close();
  QFile::remove(opened[1]);
}

TEST_F(LimitList, TheRowsUsesAndDetailsAreComputedWhenTheRowIsFirstRead) {
  ASSERT_EQ(apply(substance("ZOLFO")), FilterRunOutcome::Applied);
  const MemTable &t = data->qLmr;
  ASSERT_EQ(t.recordCount(), 2);
  // The uses were read after the list loaded: no row is computed before it
  // shows, and each computes with them.
  EXPECT_EQ(t.pendingCalculations(), 2);
  const int rec = record("ZOLFO", 3, "FRAC M02");
  EXPECT_EQ(t.recordValue(rec, "TipoImpiego").toString(), "S,C");
  EXPECT_TRUE(t.recordValue(rec, "ImpiegoAutorizzato").toBool());
  // A new list computes its rows with its own uses.
  ASSERT_EQ(apply(substance("RAME")), FilterRunOutcome::Applied);
  ASSERT_EQ(t.recordCount(), 1);
  // The RAME row must not pick up the "S,C" computed for the list before it.
  EXPECT_EQ(t.recordValue(0, "TipoImpiego").toString(), "");
  EXPECT_FALSE(t.recordValue(0, "ImpiegoAutorizzato").toBool());
  EXPECT_EQ(t.recordValue(0, "DecoPAd").toString(), "Rame ossicloruro");
}
