// The data side of the grids: order, column filters, groups, summaries,
// texts and colour rules, on small memory tables and on a list of 50,000
// rows loaded from SQLite.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"
#include "Common/VekError.h"
#include "support/TestSupport.h"

namespace {

// NOME, TIPO, QTA, REVOCATO, SCORTE
struct Product {
  const char *name;
  const char *type;  // nullptr: null
  double quantity;
  bool revoked;
  bool stocks;
};

// The fields are added before the table opens, and the values of a row follow the order of these
// calls.
void fill(MemTable &t, std::initializer_list<Product> rows) {
  t.addField(QStringLiteral("NOME"), FieldType::String, 50);
  t.addField(QStringLiteral("TIPO"), FieldType::String, 20);
  t.addField(QStringLiteral("QTA"), FieldType::Float);
  t.addField(QStringLiteral("REVOCATO"), FieldType::Boolean);
  t.addField(QStringLiteral("SCORTE"), FieldType::Boolean);
  t.open();
  for (const Product &p : rows)
    t.appendRow({QString::fromUtf8(p.name),
                 p.type ? QVariant(QString::fromUtf8(p.type)) : QVariant(), p.quantity, p.revoked,
                 p.stocks});
}

// Goes through the rows as displayed, after sorting and filtering, and turns each into its record
// number before asking for the text. The column number counts the addColumn calls from 0.
QStringList column(const GridData &g, int logical) {
  QStringList texts;
  for (int row = 0; row < g.rowCount(); ++row) texts << g.displayText(g.recordAt(row), logical);
  return texts;
}

class GridDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests refer to records by their place here: zolfo 0, Àncora 1, abamectina 2, Rame 3,
    // banana 4. A change of order or quantity changes the expected rows and totals below.
    fill(table, {{"zolfo", "Fungicida", 10, false, false},
                 {"Àncora", "Insetticida", 2.5, true, false},
                 {"abamectina", "Insetticida", 4, true, true},
                 {"Rame", nullptr, 1, false, false},
                 {"banana", "Fungicida", 3, false, false}});
    grid.setTable(&table);
    grid.addColumn({.name = "gNOME", .fieldName = "NOME"});
    grid.addColumn({.name = "gTIPO", .fieldName = "TIPO", .caption = "Tipo"});
    grid.addColumn({.name = "gQTA", .fieldName = "QTA"});
  }
  // Declared before the grid and so destroyed after it, as the grid is given a pointer to this
  // table.
  MemTable table{QStringLiteral("k")};
  GridData grid;
};

TEST_F(GridDataTest, SortsTextsAlphabeticallyWithoutRegardToCaseOrAccents) {
  // By character code Rame would come before abamectina, and Àncora after zolfo.
  grid.sortBy(QStringLiteral("gNOME"), Qt::AscendingOrder);
  EXPECT_EQ(column(grid, 0), (QStringList{"abamectina", "Àncora", "banana", "Rame", "zolfo"}));
  grid.sortBy(QStringLiteral("gNOME"), Qt::DescendingOrder);
  EXPECT_EQ(column(grid, 0).first(), QStringLiteral("zolfo"));
}

TEST_F(GridDataTest, SortsNumbersByValueNullsFirstAndKeepsEqualKeysInRecordOrder) {
  grid.sortBy(QStringLiteral("gQTA"), Qt::AscendingOrder);
  // As texts, "10" would come straight after "1"; by value it is last.
  EXPECT_EQ(column(grid, 2), (QStringList{"1", "2,5", "3", "4", "10"}));
  // The new sort replaces the one by quantity and leaves no trace of it: otherwise banana with 3
  // would come before zolfo with 10.
  grid.sortBy(QStringLiteral("gTIPO"), Qt::AscendingOrder);
  // null type first; the two fungicides and the two insecticides keep their table order
  EXPECT_EQ(column(grid, 0), (QStringList{"Rame", "zolfo", "banana", "Àncora", "abamectina"}));
}

TEST_F(GridDataTest, ColumnFiltersKeepRowsWhoseCellContainsEveryWord) {
  // The word may stand anywhere in the cell, here in the middle of Insetticida.
  grid.setColumnFilter(QStringLiteral("gTIPO"), QStringLiteral("setti"));
  EXPECT_EQ(column(grid, 0), (QStringList{"Àncora", "abamectina"}));
  // Filters on two columns must both hold, and case does not count: Àncora passes the type filter
  // but not this one.
  grid.setColumnFilter(QStringLiteral("gNOME"), QStringLiteral("ABA"));
  EXPECT_EQ(column(grid, 0), (QStringList{"abamectina"}));
  // Record 1 is still in the table but filtered out, so it has no row.
  EXPECT_EQ(grid.rowOfRecord(1), -1);
  grid.clearColumnFilters();
  EXPECT_EQ(grid.rowCount(), 5);
}

TEST_F(GridDataTest, GroupsInOnePassWithGroupSummariesAndFooter) {
  // The format keeps its words and sets one decimal, so 10 + 3 shows as "Totale 13,0". An empty
  // format gives the bare count. In the group text the count comes first, in column order, though
  // it is set second.
  grid.columns().at(2).groupSummary = {SummaryKind::Sum, QStringLiteral("Totale 0.0")};
  grid.columns().at(0).groupSummary = {SummaryKind::Count, QString()};
  grid.columns().at(0).footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")};
  grid.setGroupIndex(QStringLiteral("gTIPO"), 0);
  ASSERT_TRUE(grid.isGrouped());
  const GridGroup &root = grid.root();
  ASSERT_EQ(root.children.size(), 3u);  // (null), Fungicida, Insetticida
  const GridGroup &fungicides = *root.children[1];
  EXPECT_EQ(fungicides.count, 2);
  EXPECT_EQ(grid.groupText(fungicides), QStringLiteral("Tipo : Fungicida (2, Totale 13,0)"));
  EXPECT_EQ(grid.footerText(0), QStringLiteral("Record: 5"));

  // The function receives the finished text and returns the one to show. Cutting the three
  // characters " : " joins caption and value; the total of the two insecticides is 2.5 + 4 = 6.5.
  grid.setGroupText([](const GridGroup &, const QString &text) {
    return QString(text).replace(text.indexOf(QStringLiteral(" : ")), 3, QString());
  });
  grid.updateColumns();
  EXPECT_EQ(grid.groupText(*grid.root().children[2]),
            QStringLiteral("TipoInsetticida (2, Totale 6,5)"));
}

TEST_F(GridDataTest, NestedGroupsAndRowsInDisplayOrder) {
  grid.setGroupIndex(QStringLiteral("gTIPO"), 0);
  // Shows R or A in place of the name, while the groups still go by the name itself. Grouped by
  // the shown letter, the second level would have three groups instead of five.
  grid.columns().at(0).displayText = [](const MemTable &t, int rec) {
    return t.recordValue(rec, QStringLiteral("REVOCATO")).toBool() ? QStringLiteral("R")
                                                                   : QStringLiteral("A");
  };
  grid.setGroupIndex(QStringLiteral("gNOME"), 1);
  QStringList walk;
  // A group arrives as a pointer and a data row as a null pointer with its row number. The dashes
  // mark the level: none for a type, one for a name.
  grid.forEachRow([&](const GridGroup *g, int row) {
    walk << (g ? QString(g->level, QLatin1Char('-')) +
                     grid.displayText(grid.recordAt(g->first), g->column)
               : grid.displayText(grid.recordAt(row), 2));
  });
  // groups by type, then by name (a row each), rows inside
  EXPECT_EQ(walk.size(), 3 + 5 + 5);
  // The null type comes first with an empty text, then its one name group, Rame, which is not
  // revoked and shows A, then its quantity.
  EXPECT_EQ(walk.mid(0, 3), (QStringList{"", "-A", "1"}));
}

TEST_F(GridDataTest, ColumnRuleWinsOverRowRuleAndFailingRulesGiveTheDefault) {
  grid.setRowStyle([](const MemTable &t, int rec) {
    // Stocks are tested before revocation, because abamectina has both and must come out orange,
    // not red.
    if (t.recordValue(rec, QStringLiteral("SCORTE")).toBool())
      return GridStyle::named(GridStyle::TestoArancione);
    if (t.recordValue(rec, QStringLiteral("REVOCATO")).toBool())
      return GridStyle::named(GridStyle::TestoRosso);
    return GridStyle();
  });
  grid.columns().at(2).style = [](const MemTable &t, int rec) {
    if (t.recordValue(rec, QStringLiteral("QTA")).toDouble() > 5)
      return GridStyle::named(GridStyle::Annullato);
    // The error thrown for record 3 must not leave cellStyle; the cell falls back to no style.
    if (rec == 3) throw VekError(QStringLiteral("valore non leggibile"));
    return GridStyle();
  };
  EXPECT_EQ(grid.cellStyle(2, 0).kind, GridStyle::TestoArancione);  // revoked with stocks
  EXPECT_EQ(grid.cellStyle(1, 0).kind, GridStyle::TestoRosso);
  EXPECT_EQ(grid.cellStyle(0, 0).kind, GridStyle::None);
  // The row rule gives zolfo no style, but its quantity of 10 is above 5, so the column's own rule
  // decides.
  EXPECT_EQ(grid.cellStyle(0, 2).kind, GridStyle::Annullato);
  EXPECT_EQ(grid.cellStyle(3, 2).kind, GridStyle::None);
}

TEST(GridStyle, NamedStylesOfTheSharedDataModule) {
  EXPECT_EQ(GridStyle::fromName(QStringLiteral("cxStyleTesto_Rosso")).textRgb(), 0xFF0000u);
  EXPECT_EQ(GridStyle::fromName(QStringLiteral("cxStyleTesto_Arancione")).textRgb(), 0xFF8000u);
  EXPECT_TRUE(GridStyle::fromName(QStringLiteral("cxStyleGrass")).isBold());
  EXPECT_EQ(GridStyle::fromName(QStringLiteral("cxStyleAnnullato")).textRgb(), 0xB9B9B9u);
  // An unknown name gives the empty style and no error.
  EXPECT_TRUE(GridStyle::fromName(QStringLiteral("altro")).isNone());
  EXPECT_EQ(GridStyle::named(GridStyle::Grass).name(), QStringLiteral("cxStyleGrass"));
  // The three numbers fill the value from the highest byte down: 1, 2, 3 give 0x010203.
  EXPECT_EQ(GridStyle::custom(1, 2, 3, true).textRgb(), 0x010203u);
}

TEST_F(GridDataTest, ItemsCheckMarksAndCalculatedTexts) {
  GridColumn &type = *grid.column(QStringLiteral("gTIPO"));
  // The part before the comma is the value looked for in the cell, the part after it the text
  // shown, so Fungicida shows as F.
  FillCodeCombo(type, {QStringLiteral("Fungicida, F"), QStringLiteral("null, nessuno")});
  grid.addColumn({.name = "gREV", .fieldName = "REVOCATO", .kind = GridDisplayKind::CheckMark});
  // This column has no field: its text is worked out from the record's name, and abamectina gives
  // "aba". The columns added here are numbers 3 and 4.
  grid.addColumn({.name = "gCALC",
                  .displayText =
                      [](const MemTable &t, int rec) {
                        return t.recordValue(rec, QStringLiteral("NOME")).toString().left(3);
                      },
                  .valueType = FieldType::Float});
  EXPECT_EQ(grid.displayText(0, 1), QStringLiteral("F"));
  EXPECT_EQ(grid.displayText(3, 1), QString());  // null matches no item, not "null"
  EXPECT_EQ(type.items.back().value, QStringLiteral("null"));
  EXPECT_EQ(grid.displayText(1, 3), QStringLiteral("Sì"));
  EXPECT_TRUE(grid.isChecked(1, 3));
  EXPECT_FALSE(grid.isChecked(0, 3));
  EXPECT_EQ(grid.displayText(2, 4), QStringLiteral("aba"));
  EXPECT_EQ(grid.alignment(2), Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(grid.alignment(3), Qt::AlignCenter);
}

TEST_F(GridDataTest, EditedValuesRefreshSummariesWithoutMovingRows) {
  grid.columns().at(2).footerSummary = {SummaryKind::Sum, QString()};
  grid.sortBy(QStringLiteral("gQTA"), Qt::AscendingOrder);
  // The sum of all five quantities: 10 + 2.5 + 4 + 1 + 3.
  ASSERT_EQ(grid.footerText(2), QStringLiteral("20,5"));
  int changedRow = -1;
  QObject::connect(&grid, &GridData::rowChanged, [&](int row) { changedRow = row; });
  table.moveTo(3);  // Rame, quantity 1, first row
  table.edit();
  table.fieldByName(QStringLiteral("QTA"))->setValue(100.0);
  table.post();
  // With 100 the record would now belong last, but an edit does not sort again and it stays on row
  // 0.
  EXPECT_EQ(changedRow, 0);
  EXPECT_EQ(grid.recordAt(0), 3);
  // The footer does follow the edit: 20.5 - 1 + 100 = 119.5.
  EXPECT_EQ(grid.footerText(2), QStringLiteral("119,5"));
}

TEST_F(GridDataTest, FindNextMatchesTheStartOfTheTextAndWrapsRound) {
  grid.sortBy(QStringLiteral("gNOME"), Qt::AscendingOrder);
  // The last argument is the row after which the search starts, so -1 begins at the top. Sorted,
  // the rows are abamectina, Àncora, banana, Rame and zolfo, which puts Rame on row 3.
  EXPECT_EQ(grid.findNext(0, QStringLiteral("r"), -1), 3);
  // Àncora does not start with "a": the search wraps round to abamectina
  EXPECT_EQ(grid.findNext(0, QStringLiteral("a"), 0), 0);
  EXPECT_EQ(grid.findNext(0, QStringLiteral("ab"), 2), 0);
  // After a full round without a match the result is -1.
  EXPECT_EQ(grid.findNext(0, QStringLiteral("x"), 0), -1);
}

TEST_F(GridDataTest, SortOrderAndFiltersCopyToAGridOfTheSameTableByField) {
  GridData sheet;
  sheet.setTable(&table);
  sheet.addColumn({.name = "dbgSchedaNOME", .fieldName = "NOME"});
  // A hidden column still takes over the sort order of its field.
  sheet.addColumn({.name = "dbgSchedaTIPO", .fieldName = "TIPO", .visible = false});
  grid.setSortOrder({{"gTIPO", Qt::DescendingOrder}, {"gQTA", Qt::AscendingOrder}});
  grid.setColumnFilter(QStringLiteral("gNOME"), QStringLiteral("a"));
  // The sheet has no column for QTA, so this filter and the second sort key are dropped in the
  // copy.
  grid.setColumnFilter(QStringLiteral("gQTA"), QStringLiteral("1"));
  CopyGridSortOrder(grid, sheet);
  CopyGridColumnFilters(grid, sheet);
  EXPECT_EQ(sheet.sortOrder(), (QList<GridSortSpec>{{"dbgSchedaTIPO", Qt::DescendingOrder}}));
  EXPECT_EQ(sheet.columnFilters(), (QMap<QString, QString>{{"dbgSchedaNOME", "a"}}));
  // The name filter removes zolfo alone. Types in descending order put the insecticides first, in
  // record order, then banana, and the null type last.
  EXPECT_EQ(column(sheet, 0), (QStringList{"Àncora", "abamectina", "banana", "Rame"}));
}

TEST(GridDataLarge, FiftyThousandRowsLoadSortAndGroup) {
  const QString name = vektest::uniqueConnectionName(QStringLiteral("grid"));
  {
    // The inner block ends the life of the handle, the query and the grid before the connection is
    // removed below.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    SqlQuery q(QStringLiteral("qBig"), nullptr, name);
    // 7919 shares no factor with 50000, so the names take each number from 0 to 49999 once, in
    // mixed order. The remainders by 97 all occur, and VALORE has 1,000 different values from 0.0
    // to 99.9, with 50 rows each.
    q.setSqlText(QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 50000) "
        "select i as ID, 'Prodotto ' || ((i * 7919) % 50000) as NOME, (i * 31) % 97 as GRUPPO, "
        "(i % 1000) / 10.0 as VALORE from n"));
    q.open();
    ASSERT_EQ(q.recordCount(), 50000);

    GridData grid;
    grid.setTable(&q);
    grid.addColumn({.name = "cNOME",
                    .fieldName = "NOME",
                    .footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")}});
    grid.addColumn({.name = "cVALORE", .fieldName = "VALORE"});
    grid.addColumn({.name = "cGRUPPO", .fieldName = "GRUPPO"});
    grid.sortBy(QStringLiteral("cVALORE"), Qt::DescendingOrder);
    ASSERT_EQ(grid.rowCount(), 50000);
    // Neighbours may be equal, since values repeat, so the check is "not less" rather than
    // "greater".
    for (int row = 1; row < grid.rowCount(); ++row)
      ASSERT_GE(grid.value(grid.recordAt(row - 1), 1).toDouble(),
                grid.value(grid.recordAt(row), 1).toDouble());
    grid.sortBy(QStringLiteral("cNOME"), Qt::AscendingOrder);
    // The numbers inside the names compare as text: "Prodotto 10" follows "Prodotto 1" and comes
    // before "Prodotto 2".
    EXPECT_EQ(grid.displayText(grid.recordAt(0), 0), QStringLiteral("Prodotto 0"));
    EXPECT_EQ(grid.displayText(grid.recordAt(1), 0), QStringLiteral("Prodotto 1"));
    EXPECT_EQ(grid.displayText(grid.recordAt(2), 0), QStringLiteral("Prodotto 10"));
    grid.setGroupIndex(QStringLiteral("cGRUPPO"), 0);
    EXPECT_EQ(grid.root().children.size(), 97u);
    // The comma in the format asks for thousands separators, which are shown as dots.
    EXPECT_EQ(grid.footerText(0), QStringLiteral("Record: 50.000"));
    // Samples eleven rows, from 0 to 49990, to check that rowOfRecord undoes recordAt while the
    // grid is grouped.
    for (int row = 0; row < grid.rowCount(); row += 4999)
      EXPECT_EQ(grid.rowOfRecord(grid.recordAt(row)), row);
  }
  QSqlDatabase::removeDatabase(name);
}

}  // namespace
