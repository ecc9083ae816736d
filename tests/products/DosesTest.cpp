// The dose page: colours, interval texts and text windows of the dose grid,
// the positioning between the list and the doses, and the MoA table.
#include <gtest/gtest.h>

#include "Common/ArchiveDates.h"
#include "Common/DisplayTexts.h"
#include "Common/GridData.h"
#include "data/MoaTable.h"
#include "products/ListDemoArchive.h"
#include "products/ProductDoseGrid.h"
#include "products/QtPrinters.h"

using namespace listtest;

namespace {

std::unique_ptr<MemTable> doses(const std::vector<std::array<QVariant, 4>> &rows) {
  auto table = std::make_unique<MemTable>("qPrDosi");
  for (const char *f : {"SCADENZA_DOSI", "EX_IS"}) table->addField(f, FieldType::String, 100);
  for (const char *f : {"CARENZA", "CARENZA_P"}) table->addField(f, FieldType::Integer);
  table->open();
  for (const auto &r : rows) table->appendRow({r[0], r[1], r[2], r[3]});
  return table;
}

ProductFilterState cropDoses(int plantProduct, const QString &text) {
  ProductFilterState state;
  state.cbFiltroProdVegePr = true;
  state.TvPr = {true, plantProduct, text, 4};
  state.cbRicercaDosi = true;
  return state;
}

}  // namespace

TEST(DosesGrid, ExpiredDosesRedExpiringOrangeTodayRed) {
  const QDateTime now(QDate(2026, 12, 15), QTime(9, 30));
  const auto table = doses({{"2026-12-14", {}, {}, {}},
                            {"2026-12-15", {}, {}, {}},
                            {"2026-12-16", {}, {}, {}},
                            {QVariant(), {}, {}, {}},
                            {"", {}, {}, {}},
                            {"non una data", {}, {}, {}}});
  const GridStyle::Kind expected[] = {GridStyle::TestoRosso,     GridStyle::TestoRosso,
                                      GridStyle::TestoArancione, GridStyle::None,
                                      GridStyle::None,           GridStyle::None};
  for (int r = 0; r < table->recordCount(); ++r)
    EXPECT_EQ(DoseRowStyle(*table, r, now).kind, expected[r]) << "row " << r;
}

TEST(DosesGrid, IntervalOfAnExpiredDoseIsItsFormerText) {
  const auto table = doses({{"2026-06-30", "20 (scaduta)", 20, {}},
                            {"2026-06-30", QVariant(), 30, 999},
                            {QVariant(), "20 (scaduta)", 21, 14},
                            {QVariant(), QVariant(), QVariant(), QVariant()}});
  EXPECT_EQ(DoseIntervalText(*table, 0), "20 (scaduta)");
  EXPECT_EQ(DoseIntervalText(*table, 1), "30c");
  EXPECT_EQ(DoseIntervalText(*table, 2), "21c 14s");
  EXPECT_EQ(DoseIntervalText(*table, 3), "-");
}

TEST(DosesGrid, TextWindowsOfTheLongFields) {
  const auto season = DoseTextWindowFor("dbGridPrDosiEPOCA_INTERVENTO");
  ASSERT_TRUE(season);
  EXPECT_EQ(season->fieldName, "EPOCA_INTERVENTO");
  EXPECT_EQ(season->caption, "Epoca Intervento");
  EXPECT_EQ(season->width, 300);
  EXPECT_EQ(season->height, 200);
  const auto note = DoseTextWindowFor("dbGridPrDosiNOTE");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->caption, "Note");
  EXPECT_FALSE(DoseTextWindowFor("dbGridPrDosiDOSE_MIN"));
}

TEST(DosesGrid, OneGroupPerProductWithTheReferencePeriods) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  DemoPage page(*archive);
  page.apply(cropDoses(115, "Vite da vino"));
  GridData grid;
  DefineProductDoseColumns(grid);
  grid.setTable(&page.data.qPrDosi);
  ASSERT_TRUE(grid.isGrouped());
  QSet<QString> products;
  for (int r = 0; r < page.data.qPrDosi.recordCount(); ++r)
    products.insert(page.data.qPrDosi.recordValue(r, "NomeCommercialeD").toString());
  EXPECT_EQ(int(grid.root().children.size()), products.size());

  // "Cuprofix 20" on the vine: a dose expired in June 2026 (with its former
  // interval text), one expiring in June 2027 and one without expiry.
  const int interval = grid.columns().indexOf("dbGridPrDosiCARENZA");
  const std::vector<int> cuprofix = RecordsOf(page.data.qPrDosi, kExpiredAndExpiringDoses);
  ASSERT_EQ(cuprofix.size(), 3u);
  for (int record : cuprofix) {
    const QDate expiry = ArchiveDateOf(page.data.qPrDosi.recordValue(record, "SCADENZA_DOSI"));
    const GridStyle::Kind expected = !expiry.isValid()                ? GridStyle::None
                                     : expiry <= QDate::currentDate() ? GridStyle::TestoRosso
                                                                      : GridStyle::TestoArancione;
    EXPECT_EQ(grid.cellStyle(record, 0).kind, expected) << expiry.toString().toStdString();
    if (expiry == QDate(2026, 6, 30)) EXPECT_EQ(grid.displayText(record, interval), "20 (scaduta)");
  }

  const int reference = grid.columns().indexOf("dbGridPrDosiRIF_MAX_TRATT");
  for (int r = 0; r < page.data.qPrDosi.recordCount(); ++r) {
    const QString code = page.data.qPrDosi.recordValue(r, "RIF_MAX_TRATT").toString();
    if (code.isEmpty()) continue;
    EXPECT_EQ(grid.displayText(r, reference), DecodePair(code, ReferencePeriodCodes()));
  }
}

TEST(DosesPages, ListAndDosesFollowEachOtherAndTheAdversityName) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  DemoPage page(*archive);
  page.data.SelectedAdversityCode = kCarpocapsa;
  ProductFilterState state = cropDoses(kMelo, "Melo");
  state.edAvversita = "Carpocapsa";
  page.apply(state);
  MemTable &qPr = page.data.qPr;
  MemTable &qPrDosi = page.data.qPrDosi;
  ASSERT_GT(qPrDosi.recordCount(), 0);

  ASSERT_TRUE(ProductDataPages::locateProduct(qPr, kRevoked));
  page.pages.dosePageShown(true);
  EXPECT_EQ(ProductDataPages::currentProduct(qPrDosi), kRevoked);
  EXPECT_EQ(qPrDosi.currentRecord(), RecordsOf(qPrDosi, kRevoked).front());
  EXPECT_EQ(page.pages.adversityName(true), "Carpocapsa");
  EXPECT_EQ(page.pages.adversityName(false), "Carpocapsa");

  qPrDosi.last();
  const QString lastProduct = ProductDataPages::currentProduct(qPrDosi);
  page.pages.dosePageLeft(true);
  EXPECT_EQ(ProductDataPages::currentProduct(qPr), lastProduct);
  EXPECT_EQ(qPr.currentRecord(), RecordsOf(qPr, lastProduct).front());

  // "Elenco" keeps the list's product, with the dose view off or on: the
  // dose row of an earlier visit to "Dosi" does not move it.
  qPrDosi.first();
  ASSERT_NE(ProductDataPages::currentProduct(qPrDosi), lastProduct);
  page.pages.listPageShown(false);
  EXPECT_EQ(ProductDataPages::currentProduct(qPr), lastProduct);
  page.pages.listPageShown(true);
  EXPECT_EQ(ProductDataPages::currentProduct(qPr), lastProduct);
}

TEST(DosesMoa, OneBlockPerSubstanceSlotAndThePanelHeight) {
  EXPECT_EQ(MoaPanelHeight(0), 130);
  EXPECT_EQ(MoaPanelHeight(1), 130);
  EXPECT_EQ(MoaPanelHeight(3), 330);

  LISTTEST_REQUIRE_ARCHIVE(archive);
  EXPECT_TRUE(BuildMoaTable({"", "SA0001"}, archive->connectionName()).lines.isEmpty());
  const MoaTable table =
      BuildMoaTable({"SA0001", "", "SA0002", "NESSUNA"}, archive->connectionName());
  EXPECT_EQ(table.slotCount, 3) << "a slot without MoA counts";
  ASSERT_EQ(table.lines.size(), 13);  // two blocks of six and the separator
  EXPECT_EQ(table.lines[6], "");
  EXPECT_EQ(table.lines[0], table.lines[0].toUpper());
  EXPECT_TRUE(table.lines[1].startsWith("Class. MoA: "));
  EXPECT_TRUE(table.lines[2].startsWith("Codice: "));
  EXPECT_TRUE(table.lines[3].startsWith("Meccanismo d'azione: "));
  EXPECT_TRUE(table.lines[4].startsWith("Gruppo MoA: "));
  EXPECT_TRUE(table.lines[5].startsWith("Rischio Resistenza: "));
  ProductDetailSource details(archive->connectionName());
  EXPECT_EQ(table.lines[2], "Codice: " + details.substanceMoaCode("SA0001"));
}
