// Spreadsheet export of a grid: the empty-list warning, the save dialog,
// cloud mode and the file written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Common/GridColumnFactory.h"
#include "Common/GridXlsx.h"
#include "Common/VEKUtils.h"
#include "assistant/widgets/WorkbookReader.h"
#include "windows/FileDialogSeam.h"
#include "windows/GridExport.h"
#include "windows/MessageSeam.h"

namespace {

class GridExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.addField(QStringLiteral("NOME"), FieldType::String, 50);
    table.addField(QStringLiteral("TIPO"), FieldType::String, 20);
    table.addField(QStringLiteral("QTA"), FieldType::Float)
        ->setDisplayFormat(QStringLiteral("#,0.00"));
    table.open();
    grid.setTable(&table);
    grid.addColumn({.name = "gNOME", .fieldName = "NOME", .caption = "Prodotto"});
    grid.addColumn({.name = "gTIPO", .fieldName = "TIPO", .groupIndex = 0});
    grid.addColumn({.name = "gQTA", .fieldName = "QTA"});
    grid.addColumn({.name = "gNASCOSTA", .fieldName = "NOME", .visible = false});
  }
  void addRows() {
    table.appendRow({QStringLiteral("Rame 20"), QStringLiteral("Fungicida"), 1234.5});
    table.appendRow(
        {QStringLiteral("Zolfo \"bagnabile\""), QStringLiteral("Fungicida"), QVariant()});
    table.appendRow({QStringLiteral("Olio"), QStringLiteral("Insetticida"), 3.0});
  }
  MemTable table{QStringLiteral("k")};
  GridData grid;
  QStringList messages;
  ScopedMessageHandler messageHandler{[this](MessageRequest &r) {
    messages << MessageCaption(r.kind) + QStringLiteral(": ") + r.text;
    return false;
  }};
};

TEST_F(GridExportTest, AnEmptyListIsNotExported) {
  int dialogs = 0;
  ScopedFileDialogHandler files([&](FileDialogRequest &) {
    ++dialogs;
    return false;
  });
  ExportGridToXls(grid, QStringLiteral("Prodotti"), true, false);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Attenzione: Nessun dato da esportare.")});
  EXPECT_EQ(dialogs, 0);
}

TEST_F(GridExportTest, WritesAWorkbookWhereTheUserChoosesAndOpensIt) {
  addRows();
  QTemporaryDir dir;
  FileDialogRequest asked;
  ScopedFileDialogHandler files([&](FileDialogRequest &r) {
    asked = r;
    r.fileName = dir.filePath(r.fileName);
    return true;
  });
  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  ExportGridToXls(grid, QStringLiteral("Prodotti commerciali"), true, false);
  SetShellOpenHandler({});
  EXPECT_EQ(asked.kind, FileDialogKind::Save);
  EXPECT_EQ(asked.fileName, QStringLiteral("Prodotticommerciali.xlsx"));
  EXPECT_EQ(asked.filter, QStringLiteral("File Excel|*.xlsx"));
  EXPECT_EQ(asked.title, QStringLiteral("Prodotti commerciali"));
  const QString path = dir.filePath(QStringLiteral("Prodotticommerciali.xlsx"));
  EXPECT_EQ(opened, QStringList{path});
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(2) == "PK");  // a zip container, as every .xlsx is
  EXPECT_GT(file.size(), 1000);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GridExportTest, CancellingTheDialogWritesNothing) {
  addRows();
  ScopedFileDialogHandler files([](FileDialogRequest &) { return false; });
  EXPECT_TRUE(WriteGridXls(grid, QStringLiteral("Prodotti"), true, false).isEmpty());
}

TEST_F(GridExportTest, CloudModeWritesIntoTheDocumentsFolderAndTellsTheUser) {
  addRows();
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", home.path().toUtf8());
  int dialogs = 0;
  ScopedFileDialogHandler files([&](FileDialogRequest &) { return ++dialogs, false; });
  bool opened = false;
  SetShellOpenHandler([&](const QString &) { return opened = true; });
  const QString expected = DocumentsFolder() + QStringLiteral("SostanzeAttive.xlsx");
  const QString path = WriteGridXls(grid, QStringLiteral("Sostanze Attive"), true, true);
  SetShellOpenHandler({});
  qputenv("HOME", oldHome);
  EXPECT_TRUE(expected.startsWith(home.path()));
  EXPECT_EQ(path, expected);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(opened);
  EXPECT_EQ(messages, QStringList{QStringLiteral(
                          "Info: File Excel creato correttamente. Segui i tutorial per "
                          "scaricarlo sul tuo PC")});
}

TEST(GridExportTwins, TextTwinsTakeTheImageColumnsPlacesAndGiveThemBack) {
  MemTable table{QStringLiteral("k")};
  table.addField(QStringLiteral("NOME"), FieldType::String, 50);
  table.addField(QStringLiteral("BIO"), FieldType::Boolean);
  table.addField(QStringLiteral("Uso"), FieldType::Integer);
  table.open();
  table.appendRow({QStringLiteral("Rame"), true, 2});
  GridData grid;
  grid.setTable(&table);
  grid.addColumn(TextColumn("g", "NOME", "Prodotto", 100));
  grid.addColumn(ImageColumn("g", "BIO", "Bio", 40));
  grid.addColumn(ImageColumn("g", "Uso", "Uso in Italia", 40));
  GridColumn bioText = TextColumn("g", "BIO", "Bio", 40, false);
  bioText.name = QStringLiteral("gBioExcel");
  bioText.displayText = [](const MemTable &t, int r) {
    return t.recordValue(r, QStringLiteral("BIO")).toBool() ? QStringLiteral("Si")
                                                            : QStringLiteral("No");
  };
  grid.addColumn(bioText);
  GridColumn useText = TextColumn("g", "Uso", "Uso in Italia", 40, false);
  useText.name = QStringLiteral("gUsoExcel");
  useText.displayText = [](const MemTable &, int) { return QStringLiteral("No"); };
  grid.addColumn(useText);
  grid.moveColumn(QStringLiteral("gUso"), 0);  // as a user may have dragged it
  const auto layout = [&grid] {
    QStringList shown;
    for (int p = 0; p < grid.columnCount(); ++p) {
      const GridColumn &c = grid.columns().at(grid.columns().logicalAt(p));
      shown << c.name + (c.visible ? QString() : QStringLiteral("-"));
    }
    return shown;
  };
  const QStringList before = layout();
  const QList<GridExportTwin> twins{{QStringLiteral("gBIO"), QStringLiteral("gBioExcel")},
                                    {QStringLiteral("gUso"), QStringLiteral("gUsoExcel")}};

  QTemporaryDir dir;
  QString answer = dir.filePath(QStringLiteral("p.xlsx"));
  ScopedFileDialogHandler files([&](FileDialogRequest &r) {
    r.fileName = answer;
    return true;
  });
  ExportGridToXlsWithTwins(grid, twins, QStringLiteral("Prodotti"), false, false);
  const auto rows = asstest::ReadFirstSheet(answer);
  ASSERT_EQ(rows.size(), 2u);
  QStringList header, values;
  for (const auto &cell : rows[0]) header << cell.text;
  for (const auto &cell : rows[1]) values << cell.text;
  EXPECT_EQ(header, (QStringList{"Uso in Italia", "Prodotto", "Bio"}));
  EXPECT_EQ(values, (QStringList{"No", "Rame", "Si"}));
  EXPECT_EQ(layout(), before);

  answer = QStringLiteral("/nonexistent-folder/p.xlsx");
  EXPECT_THROW(ExportGridToXlsWithTwins(grid, twins, QStringLiteral("Prodotti"), false, false),
               VekError);
  EXPECT_EQ(layout(), before);
}

TEST(GridXlsx, SheetNamesAndUnwritableFiles) {
  EXPECT_EQ(XlsxSheetName(QStringLiteral("Prodotti [2024]: a/b")),
            QStringLiteral("Prodotti 2024 ab"));
  EXPECT_EQ(XlsxSheetName(QStringLiteral(" ")), QStringLiteral("Foglio1"));
  EXPECT_EQ(XlsxSheetName(QString(40, QLatin1Char('x'))).size(), 31);
  GridData empty;
  EXPECT_THROW(WriteGridXlsxFile(empty, QStringLiteral("/nonexistent-folder/x.xlsx"), QString()),
               VekError);
}

}  // namespace
