// The titles table: one column per title group of the listed fertilisers,
// at most sixteen (the first by group key), the values of the three kinds
// of element, and the detail of one group.
#include <gtest/gtest.h>

#include <QHash>
#include <functional>

#include "Common/SqlQuery.h"
#include "fertilisers/FertiliserArchiveFixture.h"
#include "fertilisers/FertiliserFilterComposer.h"
#include "fertilisers/FertiliserListGrid.h"
#include "fertilisers/FertiliserPageData.h"
#include "fertilisers/FertiliserTitleStatements.h"
#include "fertilisers/FertiliserTitles.h"
#include "support/DemoDataModule.h"

namespace {

// Runs the path of the page without its widgets: a filter state is composed into a statement, the
// statement fills the list, and the titles are built from the list. The titles object lives as
// long as the test, so a second build in one test meets the values that the first one read.
class TitlesTable : public ::testing::Test {
 protected:
  // The titles of the fertilisers that the filter state lists.
  void build(const FertiliserFilterState &state) {
    const FertiliserFilterResult r = FertiliserFilterComposer().compose(state);
    // A fresh query for each build, which replaces the previous list; only the titles object
    // carries anything over from one build to the next.
    list = std::make_unique<SqlQuery>(QStringLiteral("qFert"), nullptr, archive.connection);
    list->setSql(r.statement);
    list->open();
    titles.build(*list);
  }
  FertiliserFilterState named(const QString &name) {
    FertiliserFilterState state;
    state.edFiltroNomeFert = name;
    return state;
  }
  // Moves the current record of the titles table as a side effect. An unknown name gives the text
  // "missing", which is not null, so an absent row cannot pass for an empty cell.
  QVariant cell(const QString &name, int column) {
    MemTable &t = titles.tmpTitoli;
    if (!t.locate(QStringLiteral("NOME_COMM"), name)) return QStringLiteral("missing");
    return t.recordValue(t.currentRecord(), FertiliserTitles::ColumnField(column));
  }
  QList<int> groupIds() {
    QList<int> ids;
    for (const TitleGroup &g : titles.groups()) ids << g.id;
    return ids;
  }

  // The archive is declared first because the initialiser of the titles takes its connection, and
  // because members are destroyed in reverse order: the list and the titles go before the archive
  // they read.
  vektest::FertiliserArchive archive;
  std::unique_ptr<SqlQuery> list;
  FertiliserTitles titles{archive.connection};
};

}  // namespace

TEST_F(TitlesTable, ThreeGroupsGiveThreeColumnsWithTheirValues) {
  build(named("Beta"));
  ASSERT_EQ(titles.tmpTitoli.recordCount(), 1);
  // The keys have gaps but the columns do not: groups 2, 5 and 9 take columns 1, 2 and 3, which is
  // why column 2 below is "Gruppo 05".
  EXPECT_EQ(groupIds(), (QList<int>{2, 5, 9}));
  EXPECT_EQ(titles.groupOfColumn(2).description, "Gruppo 05");
  // A column past the last group gives a group with key 0 and does not fail.
  EXPECT_EQ(titles.groupOfColumn(4).id, 0);
  EXPECT_DOUBLE_EQ(cell("Beta Tre", 1).toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(cell("Beta Tre", 2).toDouble(), 5.5);
  EXPECT_DOUBLE_EQ(cell("Beta Tre", 3).toDouble(), 0.9);
  EXPECT_TRUE(cell("Beta Tre", 4).isNull());
  // The list writes "Sian" where the sheet writes "SIAN"; the comparison minds the case, so the
  // two texts are not interchangeable.
  EXPECT_EQ(titles.tmpTitoli.recordValue(0, "NumReg").toString(), "Non presente nel Sian");

  // Only those columns show, captioned by their group, 9 pixels a letter.
  GridData grid;
  // The grid starts without columns: they are defined first, all sixteen, and only then shown or
  // hidden by the groups.
  DefineFertiliserTitleColumns(grid);
  ShowTitleColumns(titles.groups(), grid);
  for (int n = 1; n <= FertiliserTitles::kMaxColumns; ++n) {
    const GridColumn *column = grid.column(TitleColumnName(n));
    ASSERT_TRUE(column);
    EXPECT_EQ(column->visible, n <= 3) << n;
  }
  EXPECT_EQ(grid.column(TitleColumnName(2))->caption, "Gruppo 05");
  // "Gruppo 05" has nine characters, at 9 pixels each: 81.
  EXPECT_EQ(grid.column(TitleColumnName(2))->width, 9 * 9);
  // Both digits of the suffix count: "COL_TIT12" is column 12, neither 1 nor 2.
  EXPECT_EQ(TitleColumnNumber("dbGridFertTitCOL_TIT12"), 12);
}

TEST_F(TitlesTable, MoreThanSixteenGroupsKeepTheFirstSixteenByKey) {
  build(FertiliserFilterState());  // the three visible fertilisers, 18 groups
  EXPECT_EQ(titles.tmpTitoli.recordCount(), 3);
  QList<int> first16;
  for (int g = 1; g <= 16; ++g) first16 << g;
  EXPECT_EQ(groupIds(), first16);
  // In this archive the value of "Alfa Completo" for group g is g itself, so a value put in the
  // wrong column shows at once. Groups 17 and 18 find no column.
  for (int g = 1; g <= 16; ++g) EXPECT_DOUBLE_EQ(cell("Alfa Completo", g).toDouble(), g) << g;
  // The table is in name order.
  EXPECT_EQ(titles.tmpTitoli.recordValue(0, "NOME_COMM").toString(), "Alfa Completo");
  EXPECT_EQ(titles.tmpTitoli.recordValue(2, "NOME_COMM").toString(), "Gamma Doppio");
}

TEST_F(TitlesTable, AMainTitleCountsBeforeAMesoElementOfTheSameGroup) {
  build(named("Gamma"));
  // The main title (10) and the meso element (20) share group 4, so there is one column for both
  // and only one of the values can stand in it.
  EXPECT_EQ(groupIds(), QList<int>{4});
  EXPECT_DOUBLE_EQ(cell("Gamma Doppio", 1).toDouble(), 10);
}

// The groups are those of the listed fertilisers also when a raw material
// or a title group chose them.
TEST_F(TitlesTable, ColumnsFollowTheListedFertilisersUnderEveryFilter) {
  FertiliserFilterState byMaterial;
  byMaterial.cbFertMatP = {"1", "Letame"};
  build(byMaterial);
  EXPECT_EQ(groupIds(), (QList<int>{2, 5, 9}));
  FertiliserFilterState byGroup;
  byGroup.cbFertTitRaggr1 = {"4", "Gruppo 04"};
  build(byGroup);
  // The filter names one group but the columns do not shrink to it: the two fertilisers listed
  // bring all their groups, cut at sixteen.
  EXPECT_EQ(titles.tmpTitoli.recordCount(), 2);  // Alfa and Gamma
  EXPECT_EQ(groupIds().size(), 16);
}

// The values are read once; a new connection forgets them.
TEST_F(TitlesTable, ValuesAreReadOnceUntilForgotten) {
  build(named("Gamma"));
  // The archive changes behind the titles object. The next build still gives 10, the value read
  // before, and only the build after forgetValues() gives 11.
  archive.exec("update FERT_TIT_PER_PROD set VALORE = 11 where ID_FERT_PROD = 3");
  build(named("Gamma"));
  EXPECT_DOUBLE_EQ(cell("Gamma Doppio", 1).toDouble(), 10);
  titles.forgetValues();
  build(named("Gamma"));
  EXPECT_DOUBLE_EQ(cell("Gamma Doppio", 1).toDouble(), 11);
}

TEST_F(TitlesTable, NoFertiliserGivesNoGroup) {
  build(named("nessuno"));
  EXPECT_EQ(titles.tmpTitoli.recordCount(), 0);
  EXPECT_TRUE(titles.groups().empty());
}

TEST(TitleStatements, ValuesOfNoGroupReadAnEmptyList) {
  const QStringList lines = TitleValuesStatement({});
  // Standard SQL has no empty "in ()", so with no group each of the three selects gets a list with
  // one empty text in it.
  EXPECT_EQ(lines.count("  ID_FERT_TIT_RAGGR1 in ('')"), 3);
  EXPECT_EQ(TitleValuesStatement({1, 12}).at(5), "  ID_FERT_TIT_RAGGR1 in (1,12)");
}

TEST(TitleStatements, TheDetailStatementGathersTheThreeKinds) {
  // The lines are compared exactly, trailing blanks and empty lines included. The left join on
  // FERT_TIT_VISIBILI keeps no unmatched row in the end, because the condition on
  // fv.ID_FERT_TIT_RAGGR1 drops rows where it is null. "union all" keeps equal rows of different
  // kinds apart.
  const QStringList expected = {
      "select",
      "  ft.VALORE",
      "  , ft.NOTE",
      "  , u.DECODIFICA as DecoUmDose",
      "  , fv.DESCRIZIONE as DecoVisibili       ",
      "from",
      "  FERT_TIT_PER_PROD ft",
      "  join FERT_TIT t on",
      "    t.ID_FERT_TIT = ft.ID_FERT_TIT",
      "    left join FERT_TIT_VISIBILI fv on",
      "      fv.ID_FERT_TIT_VISIBILI = t.ID_FERT_TIT_VISIBILI",
      "  left join UM_DOSE u on",
      "    u.COD_UM_DOSE = ft.COD_UM_DOSE",
      "where",
      "  ft.ID_FERT_PROD = 12",
      "  and fv.ID_FERT_TIT_RAGGR1 = 5",
      "  ",
      "union all",
      "",
      "select",
      "  fm.VALORE",
      "  , fm.NOTE",
      "  , u.DECODIFICA as DecoUmDose",
      "  , fv.DESCRIZIONE as DecoVisibili",
      "from",
      "  FERT_MICRO_PER_PROD fm",
      "  join FERT_MICRO m on",
      "    m.ID_FERT_MICRO = fm.ID_FERT_MICRO",
      "    left join FERT_TIT_VISIBILI fv on",
      "      fv.ID_FERT_TIT_VISIBILI = m.ID_FERT_TIT_VISIBILI",
      "  left join UM_DOSE u on",
      "    u.COD_UM_DOSE = fm.COD_UM_DOSE",
      "where",
      "  fm.ID_FERT_PROD = 12",
      "  and fv.ID_FERT_TIT_RAGGR1 = 5",
      "  ",
      "union all",
      "",
      "select",
      "  fm.VALORE",
      "  , fm.NOTE",
      "  , u.DECODIFICA as DecoUmDose",
      "  , fv.DESCRIZIONE as DecoVisibili",
      "from",
      "  FERT_MESO_PER_PROD fm",
      "  join FERT_MESO m on",
      "    m.ID_FERT_MESO = fm.ID_FERT_MESO",
      "    left join FERT_TIT_VISIBILI fv on",
      "      fv.ID_FERT_TIT_VISIBILI = m.ID_FERT_TIT_VISIBILI",
      "  left join UM_DOSE u on",
      "    u.COD_UM_DOSE = fm.COD_UM_DOSE",
      "where",
      "  fm.ID_FERT_PROD = 12",
      "  and fv.ID_FERT_TIT_RAGGR1 = 5",
  };
  EXPECT_EQ(TitleDetailStatement(12, 5), expected);

  // On the archive: the main title and the meso element of group 4.
  vektest::FertiliserArchive archive;
  SqlQuery detail(QStringLiteral("qDettTitolo"), nullptr, archive.connection);
  detail.setSql(TitleDetailStatement(3, 4));
  detail.open();
  ASSERT_EQ(detail.recordCount(), 2);
  // Both values of group 4 appear here, 10 and 20, while the titles table has room only for the
  // first.
  EXPECT_DOUBLE_EQ(detail.recordValue(0, "VALORE").toDouble(), 10);
  EXPECT_EQ(detail.recordValue(0, "DecoVisibili").toString(), "Titolo 4");
  EXPECT_EQ(detail.recordValue(0, "DecoUmDose").toString(), "%");
  EXPECT_DOUBLE_EQ(detail.recordValue(1, "VALORE").toDouble(), 20);
}

TEST(TitleStatements, TheGroupsStatementReadsTheThreeKindsOfTheFilteredFertilisers) {
  const QString fertilisers = QStringLiteral(
      "select fp.ID_FERT_PROD from FERT_PROD fp left join FERT_TIPO ft on  ft.ID_FERT_TIPO = "
      "fp.ID_FERT_TIPO  where 1 = 1 and fp.BIO = 'True'  and fp.NON_VIS <> 1");
  QStringList expected;
  for (const char *table : {"FERT_TIT_PER_PROD", "FERT_MESO_PER_PROD", "FERT_MICRO_PER_PROD"}) {
    // The separator goes before every select but the first, so the statement neither begins nor
    // ends with a union.
    if (!expected.isEmpty())
      expected << ""
               << "union "
               << "";
    // Only the micro select has a blank at the end of its first line, and the comparison is exact.
    const bool micro = QLatin1String(table) == QLatin1String("FERT_MICRO_PER_PROD");
    expected << QStringLiteral("select distinct f.ID_FERT_TIT_RAGGR1, fr.DESCRIZIONE") +
                    (micro ? " " : "")
             << QStringLiteral("from %1 f ").arg(QLatin1String(table))
             << "join FERT_TIT_RAGGR1 fr on"
             << "fr.ID_FERT_TIT_RAGGR1 = f.ID_FERT_TIT_RAGGR1 "
             << "where f.ID_FERT_PROD in (" << fertilisers << ")"
             << "and f.ID_FERT_TIT_RAGGR1 > 0";
  }
  expected << ""
           << "order by f.ID_FERT_TIT_RAGGR1";
  // The conditions follow "where 1 = 1", each led by "and", so the first needs no special case.
  // The first one here ends in a blank of its own, hence the two blanks before the second "and".
  EXPECT_EQ(TitleGroupsStatement({"fp.BIO = 'True' ", "fp.NON_VIS <> 1"}), expected);
}

// The titles built in memory from the values read once are those that the
// groups and values statements give for the filter's conditions, on the
// demo archive: the same columns in the same order, the same cells.
TEST(TitlesOnTheDemoArchive, TheSameColumnsAndCellsAsTheStatementsOfTheFilter) {
  VEKTEST_REQUIRE_DEMO(archive);
  const QString connection = archive->connectionName();
  using S = FertiliserFilterState;
  const std::pair<const char *, std::function<void(S &)>> filters[] = {
      {"every fertiliser", [](S &) {}},
      {"a Normativa branch",
       [](S &s) {
         s.cbFiltraTipologiaFert = true;
         s.rgTipoClass = kNormativa;
         s.node = {true, 3, QStringLiteral("Concimi nazionali"), 0};
       }},
      {"organic", [](S &s) { s.cbFertBio = true; }},
      {"a name word", [](S &s) { s.edFiltroNomeFert = QStringLiteral("ferro"); }},
      {"a title group",
       [](S &s) {
         s.cbFertTitRaggr1 = {"11", "Ferro (Fe)"};
       }},
      {"a raw material",
       [](S &s) {
         s.cbFertMatP = {"1", "?"};
       }},
  };
  // One page data object serves all the filters, so the later ones are also built from values that
  // an earlier one read.
  FertiliserPageData data(connection);
  for (const auto &[name, set] : filters) {
    S state;
    set(state);
    bool saveQuery = false;
    data.applyFilter(state, saveQuery);
    // An empty result leaves the titles of the previous filter in place, and the comparison below
    // would then set them against the wrong statements.
    ASSERT_FALSE(data.qFert.isEmpty()) << name;

    SqlQuery groups(QStringLiteral("g"), nullptr, connection);
    groups.setSql(TitleGroupsStatement(data.lastResult().titleConditions));
    groups.open();
    QStringList expectedGroups, builtGroups;
    QList<int> keys;
    // The statement returns all the groups; the cut at the number of columns is made here, in key
    // order, as the titles do it.
    for (int r = 0; r < groups.recordCount() && r < FertiliserTitles::kMaxColumns; ++r) {
      keys << groups.recordValue(r, 0).toInt();
      expectedGroups << QStringLiteral("%1 %2 %3")
                            .arg(r + 1)
                            .arg(keys.last())
                            .arg(groups.recordValue(r, 1).toString());
    }
    for (const TitleGroup &g : data.titles.groups())
      builtGroups << QStringLiteral("%1 %2 %3").arg(g.seq).arg(g.id).arg(g.description);
    EXPECT_EQ(builtGroups, expectedGroups) << name;

    SqlQuery values(QStringLiteral("v"), nullptr, connection);
    values.setSql(TitleValuesStatement(keys));
    values.open();
    QHash<QPair<int, int>, QVariant> first;  // the first row of a pair
    for (int r = 0; r < values.recordCount(); ++r) {
      const QPair<int, int> pair(values.recordValue(r, 0).toInt(),
                                 values.recordValue(r, 1).toInt());
      // A plain insert would overwrite and keep the last row of a pair. The first has to win, so
      // that a main title counts before the other kinds of the same group.
      if (!first.contains(pair)) first.insert(pair, values.recordValue(r, 2));
    }
    const MemTable &t = data.titles.tmpTitoli;
    ASSERT_EQ(t.recordCount(), data.qFert.recordCount()) << name;
    int filled = 0;
    for (int r = 0; r < t.recordCount(); ++r) {
      const int fertiliser = t.recordValue(r, "ID_FERT_PROD").toInt();
      for (int n = 1; n <= FertiliserTitles::kMaxColumns; ++n) {
        const QVariant cell = t.recordValue(r, FertiliserTitles::ColumnField(n));
        // Column n stands for keys[n - 1]. Past the last key, or for a pair without a value, the
        // expected cell is an invalid QVariant, which counts as null.
        const QVariant expected =
            n <= keys.size() ? first.value({fertiliser, keys[n - 1]}) : QVariant();
        filled += !cell.isNull();
        // Nullness is compared on its own because a null cell converts to 0.0 and would otherwise
        // equal a real value of zero.
        ASSERT_EQ(cell.isNull(), expected.isNull()) << name << " " << fertiliser << " " << n;
        if (!cell.isNull()) EXPECT_DOUBLE_EQ(cell.toDouble(), expected.toDouble()) << name;
      }
    }
    // Without this the test would also pass if all the cells on both sides were null.
    EXPECT_GT(filled, 0) << name;
  }
}
