// Column layouts of the grids: the order and width texts, applying them,
// and their round trip through the settings file.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Common/GridLayout.h"

namespace {

class GridLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.addField(QStringLiteral("DATA_TRATT"), FieldType::Date);
    table.addField(QStringLiteral("PRODOTTO"), FieldType::String, 50);
    table.addField(QStringLiteral("SUPERFICIE_HA"), FieldType::Float);
    table.addField(QStringLiteral("NUM"), FieldType::Integer);
    table.open();
    declare(grid);
  }
  void declare(GridData &g) {
    g.setTable(&table);
    g.addColumn({.name = "colData", .fieldName = "DATA_TRATT", .width = 80});
    g.addColumn({.name = "colProd",
                 .fieldName = "PRODOTTO",
                 .width = 200,
                 .footerSummary = {SummaryKind::Count, "Record: #,0"}});
    g.addColumn({.name = "colSup",
                 .fieldName = "SUPERFICIE_HA",
                 .width = 60,
                 .footerSummary = {SummaryKind::Sum, "#,0.00"}});
  }
  MemTable table{QStringLiteral("tmpAssTratt")};
  GridData grid;
};

TEST_F(GridLayoutTest, TextsListEveryColumnInItsCurrentOrder) {
  EXPECT_EQ(ColumnOrderText(grid), QStringLiteral("colData=0,-1;colProd=1,-1;colSup=2,-1;"));
  grid.moveColumn(QStringLiteral("colSup"), 0);
  grid.setGroupIndex(QStringLiteral("colProd"), 0);
  EXPECT_EQ(ColumnOrderText(grid), QStringLiteral("colSup=0,-1;colData=1,-1;colProd=2,0;"));
  EXPECT_EQ(ColumnWidthsText(grid), QStringLiteral("colSup=60;colData=80;colProd=200;"));
  grid.setColumnVisible(QStringLiteral("colData"), false);
  EXPECT_EQ(GridVisibleWidth(grid), 60);  // hidden and grouped columns take no room
  grid.setGroupIndex(QStringLiteral("colProd"), -1);
  EXPECT_EQ(GridVisibleWidth(grid), 260);
}

TEST_F(GridLayoutTest, RoundTripThroughTheSettingsFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vekclient.ini"));
  grid.moveColumn(QStringLiteral("colSup"), 0);
  grid.setGroupIndex(QStringLiteral("colData"), 0);
  grid.setColumnWidth(QStringLiteral("colProd"), 250);
  IniFile settings(path);
  ASSERT_TRUE(
      SaveGridLayout(grid, settings, QStringLiteral("ASSISTENTE"), QStringLiteral("Colonne")));

  const IniFile reread(path);
  EXPECT_EQ(reread.value(QStringLiteral("ASSISTENTE"), QStringLiteral("Colonne")),
            QStringLiteral("colSup=0,-1;colData=1,0;colProd=2,-1;"));
  EXPECT_EQ(reread.value(QStringLiteral("ASSISTENTE"), QStringLiteral("Colonne_width")),
            QStringLiteral("colSup=60;colData=80;colProd=250;"));
  GridData fresh;
  declare(fresh);
  LoadGridLayout(fresh, reread, QStringLiteral("ASSISTENTE"), QStringLiteral("Colonne"));
  EXPECT_EQ(ColumnOrderText(fresh), ColumnOrderText(grid));
  EXPECT_EQ(ColumnWidthsText(fresh), ColumnWidthsText(grid));
  EXPECT_EQ(fresh.columns().groupedColumns(), std::vector<int>{0});
}

TEST_F(GridLayoutTest, LoadingDropsSumsOfTextColumnsAndKeepsCountsAndNumberSums) {
  grid.columns().at(0).groupSummary = {SummaryKind::Max, "x"};  // a date: not a number
  grid.columns().at(1).groupSummary = {SummaryKind::Sum, "0"};
  IniFile settings;
  settings.loadFromText(QStringLiteral("[ASSISTENTE]\nColonne=colProd=0,-1;\n"));
  LoadGridLayout(grid, settings, QStringLiteral("ASSISTENTE"), QStringLiteral("Colonne"));
  EXPECT_TRUE(grid.columns().at(0).groupSummary.isNone());
  EXPECT_TRUE(grid.columns().at(1).groupSummary.isNone());
  EXPECT_TRUE(grid.columns().at(1).groupSummary.format.isEmpty());
  EXPECT_EQ(grid.columns().at(1).footerSummary.kind, SummaryKind::Count);
  EXPECT_EQ(grid.columns().at(2).footerSummary.kind, SummaryKind::Sum);
}

TEST_F(GridLayoutTest, ApplyingAnOrderIgnoresUnknownNamesAndKeepsNewColumnsInPlace) {
  // Stored before colNum existed, and naming a column the grid no longer has.
  const QString stored = QStringLiteral("colSup=0,-1;colGone=1,0;colProd=1,-1;colData=2,-1;");
  grid.addColumn({.name = "colNum", .fieldName = "NUM"});
  grid.moveColumn(QStringLiteral("colNum"), 1);  // its design position
  ApplyColumnOrder(grid, stored);
  EXPECT_EQ(ColumnOrderText(grid),
            QStringLiteral("colSup=0,-1;colNum=1,-1;colProd=2,-1;colData=3,-1;"));
  EXPECT_FALSE(grid.isGrouped());

  const QString before = ColumnOrderText(grid);
  ApplyColumnOrder(grid, QStringLiteral("  "));
  EXPECT_EQ(ColumnOrderText(grid), before);
}

TEST_F(GridLayoutTest, GroupLevelsAndBadNumbersInStoredTexts) {
  struct Case {
    const char *stored;
    const char *expected;
  };
  const Case cases[] = {
      // levels come back in their stored order whatever the column order
      {"colData=0,1;colProd=1,0;colSup=2,-1;", "colData=0,1;colProd=1,0;colSup=2,-1;"},
      // no group part: not grouped; a position that is not a number: 0; the
      // column missing from the text goes back to its own place (1)
      {"colSup=x;colData=1;", "colSup=0,-1;colProd=1,-1;colData=2,-1;"},
      // a position past the end: the last place, before the others go back
      {"colData=9,-1;", "colProd=0,-1;colData=1,-1;colSup=2,-1;"},
  };
  for (const Case &c : cases) {
    GridData g;
    declare(g);
    ApplyColumnOrder(g, QString::fromUtf8(c.stored));
    EXPECT_EQ(ColumnOrderText(g), QString::fromUtf8(c.expected)) << c.stored;
  }
}

TEST_F(GridLayoutTest, AStoredWidthOutOfRangeKeepsTheColumnsOwnWidth) {
  // colSup is declared 60 wide: a width that would hide it or push the
  // rest out of reach is not taken, and is not written back either.
  struct Case {
    const char *stored;
    int width;
  };
  const Case cases[] = {
      {"colSup=120;", 120}, {"colSup=abc;", 60},    {"colSup=0;", 60},
      {"colSup=-40;", 60},  {"colSup=999999;", 60}, {"colSup=1e3;", 60},
      {"colSup=;", 60},     {"colSup=4000;", 60},   {"colSup=1;", 1},
  };
  for (const Case &c : cases) {
    GridData g;
    declare(g);
    ApplyColumnWidths(g, QString::fromUtf8(c.stored));
    EXPECT_EQ(g.column("colSup")->width, c.width) << c.stored;
    EXPECT_EQ(ColumnWidthsText(g), QStringLiteral("colData=80;colProd=200;colSup=%1;").arg(c.width))
        << c.stored;
  }
  ApplyColumnWidths(grid, QStringLiteral("colSup=abc;colProd=120;colGone=5;"));
  EXPECT_EQ(ColumnWidthsText(grid), QStringLiteral("colData=80;colProd=120;colSup=60;"));
}

}  // namespace
