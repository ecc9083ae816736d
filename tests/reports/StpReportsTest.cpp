// The product sheet's declaration from small tables: the struck-through
// revoked use with its interval text, the note labels only for filled
// notes, the zero registration date left blank, the fields the
// multi-product form leaves blank.
#include <gtest/gtest.h>

#include <QDate>

#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "reports/StpReports.h"
#include "reports/StpTables.h"
#include "support/TestSupport.h"

using namespace report;

namespace {

const TableBlock *TableTitled(const Group &group, const QString &title) {
  for (const Block &block : group.blocks)
    if (const auto *table = std::get_if<TableBlock>(&block))
      if (table->title == title) return table;
  return nullptr;
}

QStringList Labels(const Group &group) {
  QStringList labels;
  for (const Block &block : group.blocks)
    if (const auto *text = std::get_if<TextBlock>(&block)) labels << text->label;
  return labels;
}

// A product sheet record as the page's sheet query gives it.
struct SheetRecord {
  SheetRecord() {
    // The names are stored encoded: the codec of the demo installation.
    InstallConfig::load(vektest::sourceDir() + QStringLiteral("/config/vekinstall.conf")).apply();
    for (const char *name :
         {"COD_PRODOTTO", "NOME_COMMERCIALE", "NUM_REG", "DATA_REG", "COD_AVVERTENZA_CLP",
          "NOTE_PRODOTTO", "NOTE_IMPIEGO", "SocietaTitolareRegistrazione"})
      sheet.addField(QLatin1String(name), FieldType::String);
    sheet.open();
  }
  void add(const QVariantList &values) { sheet.appendRow(MemTable::Row(values)); }
  MemTable sheet;
};

}  // namespace

TEST(ProductSheetDeclaration, RevokedUsesAreStruckThroughAndNotesPrintOnlyWhenFilled) {
  SheetRecord record;
  record.add({"P1", EncodeText(QStringLiteral("Nome")), "123", "1899-12-30", "P", "",
              "Non oltre due trattamenti.", "Titolare"});
  MemTable sheets, sections;
  DefineSheetTables(sheets, sections);
  sheets.open();
  sheets.appendRow(SheetRowOf(record.sheet, 0, sheets, true));
  EXPECT_TRUE(sheets.recordValue(0, QStringLiteral("DATA_REG")).isNull());
  EXPECT_EQ(sheets.recordValue(0, QStringLiteral("DecoClassCLP")).toString(),
            QStringLiteral("Pericolo"));

  const ReportDocument document = ProductSheetReport(sheets, [](const QString &code) {
    EXPECT_EQ(code, QStringLiteral("P1"));
    ProductSheetLists lists;
    lists.uses.push_back({QStringLiteral("Melo"), 20, 10, false, QVariant()});
    lists.uses.push_back({QStringLiteral("Pero"), 20, 999, true, QDate(2027, 3, 31)});
    lists.composition.push_back({QStringLiteral("Zolfo"), 80.5, QVariant()});
    return lists;
  });
  ASSERT_EQ(document.groups.size(), 1u);
  const Group &group = document.groups.front();
  EXPECT_TRUE(group.newPage);
  const QStringList labels = Labels(group);
  EXPECT_FALSE(labels.contains(QStringLiteral("Note Prodotto:")));
  EXPECT_EQ(labels.last(), QStringLiteral("Note Impiego:"));
  const TableBlock *uses = TableTitled(group, QStringLiteral("Riepilogo Impieghi"));
  ASSERT_TRUE(uses);
  ASSERT_EQ(uses->rows.size(), 2u);
  EXPECT_FALSE(uses->rows[0][0].style.strike);
  EXPECT_EQ(uses->rows[0][1].text, QStringLiteral("20c 10s"));
  EXPECT_TRUE(uses->rows[1][0].style.strike);
  EXPECT_EQ(uses->rows[1][1].text, QStringLiteral("20c"));
  EXPECT_EQ(uses->rows[1][2].text, QStringLiteral("Revocato"));
  EXPECT_EQ(uses->rows[1][3].text, QStringLiteral("31/03/2027"));
  const TableBlock *composition = TableTitled(group, QStringLiteral("Composizione"));
  ASSERT_TRUE(composition);
  EXPECT_EQ(composition->rows[0][1].text, QStringLiteral("80,50"));
  EXPECT_EQ(composition->rows[0][2].text, QString());
}

TEST(ProductSheetDeclaration, TheMultiProductFormCopiesItsFieldsOnlyAndLaterDates) {
  SheetRecord record;
  record.add(
      {"P1", EncodeText(QStringLiteral("Nome")), "123", "2001-05-04", "P", "Nota", "", "Titolare"});
  MemTable sheets, sections;
  DefineSheetTables(sheets, sections);
  sheets.open();
  sheets.appendRow(SheetRowOf(record.sheet, 0, sheets, false));
  EXPECT_EQ(sheets.recordValue(0, QStringLiteral("DATA_REG")).toDate(), QDate(2001, 5, 4));
  EXPECT_EQ(sheets.recordValue(0, QStringLiteral("NOTE_PRODOTTO")).toString(),
            QStringLiteral("Nota"));
  EXPECT_TRUE(sheets.recordValue(0, QStringLiteral("COD_AVVERTENZA_CLP")).isNull());
  EXPECT_TRUE(sheets.recordValue(0, QStringLiteral("DecoClassCLP")).toString().isEmpty());
  EXPECT_TRUE(sheets.recordValue(0, QStringLiteral("SocietaTitolareRegistrazione")).isNull());
}

TEST(ProductSheetDeclaration, PictogramsPrintAsDrawingsWithTheirCodes) {
  SheetRecord record;
  record.add({"P1", EncodeText(QStringLiteral("Nome")), "123", "2020-01-01", "A", "", "", "T"});
  MemTable sheets, sections;
  DefineSheetTables(sheets, sections);
  sheets.open();
  const struct {
    const char *codes;
    int pictures;  // -1: printed as text
  } cases[] = {{"GHS02,GHS07", 2}, {" GHS09 ", 1}, {"GHS02,EUH210", -1}, {"", -1}};
  for (const auto &c : cases) {
    MemTable::Row row = SheetRowOf(record.sheet, 0, sheets, true);
    row[sheets.fieldIndex(QStringLiteral("Pittogrammi"))] = QString::fromLatin1(c.codes);
    sheets.emptyTable();
    sheets.appendRow(row);
    const ReportDocument document =
        ProductSheetReport(sheets, [](const QString &) { return ProductSheetLists(); });
    const PictureBlock *drawn = nullptr;
    const TextBlock *written = nullptr;
    for (const Block &block : document.groups.front().blocks) {
      if (const auto *p = std::get_if<PictureBlock>(&block)) drawn = p;
      if (const auto *t = std::get_if<TextBlock>(&block))
        if (t->label == QStringLiteral("Pittogrammi:")) written = t;
    }
    if (c.pictures < 0) {
      EXPECT_FALSE(drawn) << c.codes;
      ASSERT_TRUE(written) << c.codes;
      EXPECT_EQ(written->text, QString::fromLatin1(c.codes));
      continue;
    }
    ASSERT_TRUE(drawn) << c.codes;
    EXPECT_FALSE(written) << c.codes;
    EXPECT_EQ(drawn->label, QStringLiteral("Pittogrammi:"));
    EXPECT_EQ(int(drawn->pictures.size()), c.pictures);
    EXPECT_EQ(drawn->captions.size(), c.pictures);
    EXPECT_EQ(drawn->captions.first(),
              QString::fromLatin1(c.codes).trimmed().section(QLatin1Char(','), 0, 0));
  }
}
