// The substance list on the demo archive: the shared filter run with the
// page's own rules, the calculated fields, the colours and texts of the
// grids, and the sheet of a substance.
#include <gtest/gtest.h>

#include <QSet>
#include <QSqlQuery>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "data/ArchiveImages.h"
#include "substances/SubstanceListGrid.h"
#include "substances/SubstancePageData.h"
#include "support/DemoDataModule.h"
#include "windows/MessageSeam.h"

namespace {

constexpr int kMelo = 107;

bool run(SubstancePageData &data, const SubstanceFilterState &state, bool *flag = nullptr) {
  bool saveQuery = false;
  return data.applyFilter(state, flag ? *flag : saveQuery) == FilterRunOutcome::Applied;
}

int scalar(const QString &connection, const QString &sql) {
  QSqlQuery q(QSqlDatabase::database(connection));
  if (!q.exec(sql) || !q.next()) return -1;
  return q.value(0).toInt();
}

QSet<QString> codesOf(const MemTable &list) {
  QSet<QString> codes;
  for (int r = 0; r < list.recordCount(); ++r)
    codes << list.recordValue(r, QStringLiteral("CODICE")).toString();
  return codes;
}

}  // namespace

TEST(SubstanceList, AnEmptyFilterListsEverySubstanceWithASheet) {
  VEKTEST_REQUIRE_DEMO(archive);
  SubstancePageData data(archive->connectionName());
  QStringList statuses;
  QObject::connect(&data.run(), &PageFilterRun::statusTextChanged,
                   [&](const QString &text) { statuses << text; });
  ASSERT_TRUE(run(data, SubstanceFilterState()));
  EXPECT_EQ(codesOf(data.qPa).size(),
            scalar(archive->connectionName(),
                   QStringLiteral("select count(*) from PRINCIPI_ATTIVI where SCHEDA = 1")));
  EXPECT_EQ(data.statusText(), QStringLiteral("Filtro applicato: Tutte le Sostanze attive"));
  EXPECT_EQ(statuses, QStringList{data.statusText()});
  EXPECT_EQ(data.reportFilterLines(), QStringList{QStringLiteral("Nessun filtro impostato.")});
  // Names are decoded; revoked substances are marked in the lists.
  for (int r = 0; r < data.qPa.recordCount(); ++r)
    ASSERT_FALSE(data.qPa.recordValue(r, QStringLiteral("DecodificaD")).toString().isEmpty());
  data.resetFilter();
  EXPECT_FALSE(data.qPa.isOpen());
  EXPECT_EQ(statuses.last(), QString());
}

TEST(SubstanceList, ACropCarriesItsOwnLimitOrTheLimitOfItsParent) {
  VEKTEST_REQUIRE_DEMO(archive);
  SubstancePageData data(archive->connectionName());
  SubstanceFilterState state;
  state.cbFiltroProdVegePa = true;
  state.TvPa = {true, kMelo, QStringLiteral("Melo"), 4};
  ASSERT_TRUE(run(data, state));
  ASSERT_GT(data.qPa.recordCount(), 3);
  const QString connection = archive->connectionName();
  int ownLimits = 0;
  for (int r = 0; r < data.qPa.recordCount(); ++r) {
    const QString code = data.qPa.recordValue(r, QStringLiteral("CODICE")).toString();
    EXPECT_EQ(data.qPa.recordValue(r, QStringLiteral("NOME_COLTURA")).toString(), "Melo");
    SqlQuery own(QStringLiteral("qOwn"), nullptr, connection);
    own.setSql({QStringLiteral("select LMR from LMR where CODICE_PA = ") + QuotedStr(code) +
                QStringLiteral(" and ID_PV = 107")});
    own.open();
    SqlQuery parent(QStringLiteral("qParent"), nullptr, connection);
    parent.setSql({QStringLiteral("select LMR from LMR where CODICE_PA = ") + QuotedStr(code) +
                   QStringLiteral(" and ID_PV = (select ID_PADRE_LMR from PRODOTTI_VEGETALI "
                                  "where ID_PV = 107)")});
    parent.open();
    const QVariant shown = data.qPa.recordValue(r, QStringLiteral("LMR"));
    if (!own.isEmpty()) {
      ++ownLimits;
      EXPECT_DOUBLE_EQ(shown.toDouble(), own.recordValue(0, 0).toDouble()) << code.toStdString();
    } else if (!parent.isEmpty()) {
      EXPECT_DOUBLE_EQ(shown.toDouble(), parent.recordValue(0, 0).toDouble()) << code.toStdString();
    } else {
      EXPECT_TRUE(shown.isNull() || shown.toDouble() == 0) << code.toStdString();
    }
  }
  EXPECT_GT(ownLimits, 0);
  // Without the tree the limits joins find nothing: the limit is 0.
  ASSERT_TRUE(run(data, SubstanceFilterState()));
  for (int r = 0; r < data.qPa.recordCount(); ++r)
    ASSERT_EQ(data.qPa.recordValue(r, QStringLiteral("LMR")).toDouble(), 0);
}

TEST(SubstanceList, ASubstanceWithTwoMechanismsHasTwoRows) {
  VEKTEST_REQUIRE_DEMO(archive);
  const QString connection = archive->connectionName();
  SqlQuery twice(QStringLiteral("qTwice"), nullptr, connection);
  twice.setSql(
      {QStringLiteral("select COD_PA from MOA_PER_PRINC_ATT group by COD_PA "
                      "having count(*) > 1")});
  twice.open();
  if (twice.isEmpty()) GTEST_SKIP() << "no substance with two mechanisms in the demo archive";
  const QString code = twice.recordValue(0, 0).toString();
  SubstancePageData data(connection);
  SubstanceFilterState state;
  state.cbNomePa = {code, QStringLiteral("x")};
  ASSERT_TRUE(run(data, state));
  EXPECT_EQ(data.qPa.recordCount(), 2);
}

TEST(SubstanceList, PendingSubstancesStayUntilARunSucceedsAndTheQueryFlagStays) {
  VEKTEST_REQUIRE_DEMO(archive);
  SubstancePageData data(archive->connectionName());
  data.PendingCondition = {QStringLiteral("( pa.CODICE = 'SA0001'"),
                           QStringLiteral("or pa.CODICE = 'SA0002'"), QStringLiteral(")")};
  data.PendingDescription = {QStringLiteral("Uno"), QStringLiteral(" / Due")};
  SubstanceFilterState failing;
  failing.gg2_Pa = QStringLiteral("abc");  // refused before the statement runs
  EXPECT_THROW(run(data, failing), VekError);
  EXPECT_EQ(data.PendingCondition.size(), 3);

  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  bool flag = true;
  ASSERT_TRUE(run(data, SubstanceFilterState(), &flag));
  SetShellOpenHandler({});
  EXPECT_EQ(codesOf(data.qPa), (QSet<QString>{"SA0001", "SA0002"}));
  EXPECT_EQ(data.statusText(), QStringLiteral("Filtro applicato: Uno / Due"));
  EXPECT_TRUE(data.PendingCondition.isEmpty());
  EXPECT_TRUE(data.PendingDescription.isEmpty());
  // The substance page saves its statement as PrincipiAttivi.sql and keeps
  // the flag set.
  EXPECT_TRUE(flag);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith(QStringLiteral("PrincipiAttivi.sql")));
  QFile::remove(opened[0]);
}

TEST(SubstanceList, ColoursNamesAndLimitTexts) {
  MemTable table;  // a list of four rows, as the filter loads them
  for (const char *field : {"DecodificaD", "SCORTE", "REVOCATO", "CARENZA_DIVERSA", "SCADENZA_IMP",
                            "LMR", "DetAna", "Uso"})
    table.addField(QLatin1String(field), FieldType::String);
  table.open();
  table.appendRow({"Rame", "1", "1", "0", "", "0.05", "1", "1"});
  table.appendRow({"Zolfo", "0", "1", "0", "", "0", "0", "2"});
  table.appendRow({"Ciprodinil", "0", "0", "0", "2026-05-01", "", "", "0"});
  table.appendRow({"Boscalid", "0", "0", "1", "", "3", "0", "0"});

  EXPECT_EQ(SubstanceRowStyle(table, 0, false).kind, GridStyle::TestoArancione);
  EXPECT_EQ(SubstanceRowStyle(table, 1, false).kind, GridStyle::TestoRosso);
  EXPECT_EQ(SubstanceRowStyle(table, 2, false).kind, GridStyle::None);
  EXPECT_EQ(SubstanceRowStyle(table, 2, true).kind, GridStyle::TestoArancione);
  // The different interval colours the name of the sheet list only.
  EXPECT_EQ(SubstanceRowStyle(table, 3, true).kind, GridStyle::None);
  EXPECT_EQ(SubstanceSheetListStyle(table, 3).kind, GridStyle::TestoArancione);

  EXPECT_EQ(SubstanceNameText(table, 1), QStringLiteral("Zolfo (**)"));
  EXPECT_EQ(LimitText(table, 0), QStringLiteral("0,05*"));
  EXPECT_EQ(LimitText(table, 1), QString());
  EXPECT_EQ(LimitText(table, 2), QString());
  EXPECT_EQ(LimitText(table, 3), QStringLiteral("3  "));
  EXPECT_EQ(UseLightImage(table, 0), ArchiveImages::kYellowLight);
  EXPECT_EQ(UseLightImage(table, 1), ArchiveImages::kRedLight);
  EXPECT_EQ(UseLightImage(table, 2), -1);
}

TEST(SubstanceList, FilterColumnsAndTheSheetListCarryTheListColumns) {
  GridData list;
  DefineSubstanceListColumns(list);
  ShowFilterColumns({.use = true, .cropInterval = true}, list);
  for (const char *name : {"dbGridPaNOME_COLTURA", "dbGridPaDecoImp", "dbGridPaCARENZA",
                           "dbGridPaLMR", "dbGridPaSCADENZA_IMP"})
    EXPECT_TRUE(list.column(QLatin1String(name))->visible) << name;
  ShowFilterColumns({}, list);
  for (const char *name : {"dbGridPaNOME_COLTURA", "dbGridPaDecoImp", "dbGridPaCARENZA",
                           "dbGridPaLMR", "dbGridPaSCADENZA_IMP", "dbGridPaNOME_ALTRO"})
    EXPECT_FALSE(list.column(QLatin1String(name))->visible) << name;
  GridData empty;
  EXPECT_THROW(ShowFilterColumns({}, empty), VekError);

  GridData sheetList;
  DefineSubstanceSheetListColumns(sheetList);
  int visible = 0;
  for (int i = 0; i < sheetList.columnCount(); ++i) visible += sheetList.columns().at(i).visible;
  EXPECT_EQ(visible, 1);
  list.setSortOrder({{"dbGridPaGruppoChimico", Qt::DescendingOrder},
                     {"dbGridPaDECO_GRUPPO_MOA", Qt::AscendingOrder}});
  CopyGridSortOrder(list, sheetList, SubstanceSheetSortFields());
  EXPECT_EQ(sheetList.sortOrder(),
            (QList<GridSortSpec>{{"dbgPaSchedaGruppoChimico", Qt::DescendingOrder}}));
}

TEST(SubstanceSheet, OpensForTheCurrentSubstanceWithItsUsesAndMarks) {
  VEKTEST_REQUIRE_DEMO(archive);
  SubstancePageData data(archive->connectionName());
  ASSERT_TRUE(run(data, SubstanceFilterState()));
  data.sheet.setActive(true, data.currentSubstance());
  ASSERT_TRUE(data.sheet.isActive());
  EXPECT_EQ(data.sheet.qPaDati.recordCount(), 1);
  // The sheet follows the list.
  ASSERT_TRUE(data.qPa.locate(QStringLiteral("CODICE"), QStringLiteral("SA0031")));
  EXPECT_EQ(data.sheet.key(), QStringLiteral("SA0031"));
  const SubstanceSheetView stocks = data.sheet.view();
  EXPECT_TRUE(stocks.yellowLight);
  EXPECT_FALSE(stocks.redLight);
  ASSERT_TRUE(data.qPa.locate(QStringLiteral("CODICE"), QStringLiteral("SA0030")));
  EXPECT_TRUE(data.sheet.view().redLight);
  // Uses with a reference widen the summary; the modes 1 and 2 leave out
  // the revoked uses.
  ASSERT_TRUE(data.qPa.locate(QStringLiteral("CODICE"), QStringLiteral("SA0005")));
  EXPECT_TRUE(data.sheet.view().uses.referenceColumn);
  EXPECT_EQ(data.sheet.view().uses.panelWidth, 330);
  // Mode 1 lists exactly the uses of mode 0 that are not revoked.
  const MemTable &uses = data.sheet.qRiepilogoImpPa;
  int kept = 0, revoked = 0;
  for (int r = 0; r < uses.recordCount(); ++r)
    (VarToBoolZ(uses.recordValue(r, QStringLiteral("REVOCATO"))) ? revoked : kept) += 1;
  data.sheet.refresh(1);
  EXPECT_EQ(uses.recordCount(), kept);
  for (int r = 0; r < uses.recordCount(); ++r)
    EXPECT_FALSE(VarToBoolZ(uses.recordValue(r, QStringLiteral("REVOCATO"))));
  EXPECT_TRUE(data.sheet.qRiepilogoImpPa.sql().contains(
      QStringLiteral(" and Coalesce(i.REVOCATO, 0) = 0 ")));
  data.sheet.setActive(false);
  EXPECT_FALSE(data.sheet.qPaDati.isOpen());
  EXPECT_FALSE(data.sheet.qRiepilogoImpPa.isOpen());
}
