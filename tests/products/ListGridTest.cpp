// The list grids over qPr: columns, display texts, colour rules and the
// view the sheet list copies.
#include <gtest/gtest.h>

#include "Common/GridData.h"
#include "data/ArchiveImages.h"
#include "products/ListDemoArchive.h"
#include "products/ProductDoseGrid.h"
#include "products/ProductListGrid.h"
#include "products/QtPrinters.h"

using namespace listtest;

namespace {

// A list with the flags of the colour rules, one record per case; the
// flags are held as loaded, unconverted (texts here).
struct Flags {
  // Held as QVariant so that a case can give a bool, a null or a text. The order is that of the
  // braces in the cases: {true, false, true} has stocks and is revoked, with no different
  // interval.
  QVariant scorte, diversa, revocato;
};

// Record i belongs to cases[i], because the rows are appended in order; the tests below rely on
// that to address a case by its index. The values of a row follow the order of the addField calls,
// so a new field needs its value at the same place.
std::unique_ptr<MemTable> listOf(const std::vector<Flags> &cases) {
  auto table = std::make_unique<MemTable>("qPr");
  MemTable &t = *table;
  t.addField("NomeCommercialeD", FieldType::String, 50);
  t.addField("SCORTE", FieldType::String);
  t.addField("CARENZA_DIVERSA", FieldType::String);
  t.addField("REVOCATO", FieldType::String);
  t.addField("Uso", FieldType::Integer);
  t.open();
  int n = 0;
  // Braces evaluate from left to right, so ++n runs before n % 3 reads it: the first row is P1
  // with Uso 1, the third P3 with Uso 0.
  for (const Flags &f : cases)
    t.appendRow({QString("P%1").arg(++n), f.scorte, f.diversa, f.revocato, n % 3});
  return table;
}

}  // namespace

// The first case sets both SCORTE and REVOCATO and must come out orange, so the stocks rule has to
// be tested before the revoked one. Red is left for rows with REVOCATO alone.
TEST(ListGrid, RowColourStocksOrDifferentIntervalOrangeThenRevokedRed) {
  const std::vector<std::pair<Flags, GridStyle::Kind>> cases = {
      {{true, false, true}, GridStyle::TestoArancione},   // revoked with stocks
      {{false, true, false}, GridStyle::TestoArancione},  // different interval
      {{false, false, true}, GridStyle::TestoRosso},      // revoked
      {{QVariant(), QVariant(), true}, GridStyle::TestoRosso},
      {{false, false, false}, GridStyle::None},
      {{QVariant(), QVariant(), QVariant()}, GridStyle::None},  // nulls count as false
      {{"abc", false, false}, GridStyle::None},                 // no conversion: default
  };
  std::vector<Flags> flags;
  for (const auto &c : cases) flags.push_back(c.first);
  const auto table = listOf(flags);
  const MemTable &t = *table;
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(ProductRowStyle(t, int(i)).kind, cases[i].second) << "case " << i;
}

// The third record has n = 3, hence Uso 0, and -1 stands for no image. The name mark is checked
// here on a product without stocks; the archive test below checks it on one with stocks.
TEST(ListGrid, RevokedNamesMarkedAndUseLights) {
  const auto table = listOf({{false, false, true}, {false, false, false}, {true, false, true}});
  const MemTable &t = *table;
  EXPECT_EQ(ProductNameText(t, 0), "P1 (**)");
  EXPECT_EQ(ProductNameText(t, 1), "P2");
  // Uso 1, 2, 0: yellow light, red light, none.
  EXPECT_EQ(UseLightImage(t, 0), ArchiveImages::kYellowLight);
  EXPECT_EQ(UseLightImage(t, 1), ArchiveImages::kRedLight);
  EXPECT_EQ(UseLightImage(t, 2), -1);
}

TEST(ListGrid, SheetListShowsTheNameAloneAndTakesTheListView) {
  GridData list, sheet;
  DefineProductListColumns(list);
  DefineProductSheetListColumns(sheet);
  ASSERT_EQ(list.columnCount(), sheet.columnCount());
  // The comparison works both ways: the name column must be visible and each other column must be
  // hidden.
  for (int i = 0; i < sheet.columnCount(); ++i)
    EXPECT_EQ(sheet.columns().at(i).visible,
              sheet.columns().at(i).name == "dbgPrSchedaNomeCommercialeD")
        << sheet.columns().at(i).name.toStdString();

  // The sheet list takes the order and the filters of the list.
  list.setSortOrder({{"dbGridPrNUM_REG", Qt::DescendingOrder}});
  list.setColumnFilter("dbGridPrTipologia", "Fungicida");
  // The two grids name their columns with different prefixes, so the copy has to translate them: a
  // sort on dbGridPrNUM_REG arrives as dbgPrSchedaNUM_REG, with the direction kept.
  CopyGridSortOrder(list, sheet);
  CopyGridColumnFilters(list, sheet);
  EXPECT_EQ(sheet.sortOrder(), (QList<GridSortSpec>{{"dbgPrSchedaNUM_REG", Qt::DescendingOrder}}));
  EXPECT_EQ(sheet.columnFilter("dbgPrSchedaTipologia"), "Fungicida");
}

TEST(ListGrid, FilterRunShowsTheColumnsItsFlagsMean) {
  GridData list;
  DefineProductListColumns(list);
  GridData doses;
  DefineProductDoseColumns(doses);
  EXPECT_FALSE(list.column("dbGridPrCARENZA")->visible);
  struct Case {
    ProductListColumns shown;
    QStringList visible, hidden;
  };
  // Both cases run on the same two grids, so the second also proves that columns are hidden again:
  // NOME_COLTURA and CARENZA, shown by the first, must be gone. SCADENZA_IMP appears in both, the
  // first time without useExpiry.
  const Case cases[] = {
      {{.use = true, .cropInterval = true},
       {"dbGridPrNOME_COLTURA", "dbGridPrDecoImp", "dbGridPrCARENZA", "dbGridPrSCADENZA_IMP",
        "dbGridPrDosiCARENZA"},
       {"dbGridPrNOME_SCI", "dbGridPrCARENZA_P", "dbGridPrDosiCARENZA_P"}},
      {{.adversity = true, .useExpiry = true},
       {"dbGridPrNOME_SCI", "dbGridPrSCADENZA_IMP"},
       {"dbGridPrNOME_COLTURA", "dbGridPrCARENZA", "dbGridPrDosiCARENZA"}},
  };
  for (const Case &c : cases) {
    ShowFilterColumns(c.shown, list, doses);
    for (const QString &name : c.visible) {
      // A case may name columns of either grid, so the list is searched first and then the doses.
      // An unknown name gives null, and the ASSERT stops before it is dereferenced.
      const GridColumn *column = list.column(name) ? list.column(name) : doses.column(name);
      ASSERT_TRUE(column) << name.toStdString();
      EXPECT_TRUE(column->visible) << name.toStdString();
    }
    for (const QString &name : c.hidden) {
      const GridColumn *column = list.column(name) ? list.column(name) : doses.column(name);
      ASSERT_TRUE(column) << name.toStdString();
      EXPECT_FALSE(column->visible) << name.toStdString();
    }
  }
  // A grid that lacks a mapped column is a fault of the declarations.
  GridData empty;
  // No flag is set here, so the missing column is reported even when nothing is to be shown.
  EXPECT_THROW(ShowFilterColumns({}, list, empty), VekError);
}

TEST(ListGrid, CropListSortedByNameWithIntervalsAndColours) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  DemoPage page(*archive);
  ProductFilterState state;
  state.cbFiltroProdVegePr = true;
  state.TvPr = {true, 125, "Pomodoro", 4};
  page.apply(state);
  GridData grid;
  DefineProductListColumns(grid);
  GridData doses;
  DefineProductDoseColumns(doses);
  // The column flags come from the filter run, so this must follow apply().
  ShowFilterColumns(page.data.lastResult().columns, grid, doses);
  // The grid works on the page's own table by pointer; page is declared before grid and so
  // outlives it.
  grid.setTable(&page.data.qPr);
  ASSERT_GT(grid.rowCount(), 3);

  const int name = grid.columns().indexOf("dbGridPrNomeCommercialeD");
  const int interval = grid.columns().indexOf("dbGridPrCARENZA");
  EXPECT_TRUE(grid.columns().at(interval).visible) << "crop node: I.S. shown";
  QString previous;
  int red = 0, orange = 0;
  for (int row = 0; row < grid.rowCount(); ++row) {
    const int record = grid.recordAt(row);
    const QString shown = grid.displayText(record, name);
    // The order is checked on the stored name, because the displayed one may carry the revoked
    // mark. An empty previous lets the first row pass.
    const QString plain = page.data.qPr.recordValue(record, "NomeCommercialeD").toString();
    EXPECT_LE(previous.compare(plain, Qt::CaseInsensitive), 0);
    previous = plain;
    const QString code = page.data.qPr.recordValue(record, "COD_PRODOTTO").toString();
    const GridStyle style = grid.cellStyle(record, name);
    if (code == kRevokedWithStocks) {
      EXPECT_EQ(style.kind, GridStyle::TestoArancione);
      EXPECT_EQ(shown, plain + " (**)");
      EXPECT_EQ(grid.displayText(record, interval), "10");
      EXPECT_EQ(grid.imageIndex(record, grid.columns().indexOf("dbGridPrUso")),
                ArchiveImages::kYellowLight);
    }
    red += style.kind == GridStyle::TestoRosso;
    orange += style.kind == GridStyle::TestoArancione;
  }
  // Both colours must occur in the list, so the crop has to keep at least one product of each
  // kind.
  EXPECT_GT(red, 0);
  EXPECT_GT(orange, 0);
}
