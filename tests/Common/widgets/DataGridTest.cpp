// The grid widget: its model (checked by Qt's model tester), group rows,
// styles, the cursor following both ways, editing check marks, buttons,
// links, the footer and the widget forms of the layout and combo routines.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QTest>
#include <QTreeView>
#include <optional>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "Common/widgets/DataGridModel.h"
#include "Common/widgets/DataGridParts.h"
#include "Common/widgets/GridRoutines.h"

namespace {

class DataGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table.addField(QStringLiteral("NOME"), FieldType::String, 50);
    table.addField(QStringLiteral("TIPO"), FieldType::String, 20);
    table.addField(QStringLiteral("QTA"), FieldType::Float);
    table.addField(QStringLiteral("REVOCATO"), FieldType::Boolean);
    table.addField(QStringLiteral("WEB"), FieldType::String, 100);
    table.open();
    const struct {
      const char *name, *type;
      double qta;
      bool revoked;
      const char *web;
    } rows[] = {{"Zolfo", "Fungicida", 10, false, "https://zolfo.example"},
                {"Abamectina", "Insetticida", 2, true, ""},
                {"Rame", "Fungicida", 5, false, ""},
                {"Olio", "Insetticida", 1, false, ""}};
    for (const auto &r : rows)
      table.appendRow({QString::fromUtf8(r.name), QString::fromUtf8(r.type), r.qta, r.revoked,
                       QString::fromUtf8(r.web)});
    table.first();

    grid.setObjectName(QStringLiteral("dbGridProva"));
    grid.setTable(&table);
    grid.addColumn({.name = "dbGridProvaNOME",
                    .fieldName = "NOME",
                    .width = 120,
                    .footerSummary = {SummaryKind::Count, "Record: #,0"}});
    grid.addColumn({.name = "dbGridProvaTIPO", .fieldName = "TIPO"});
    grid.addColumn({.name = "dbGridProvaQTA", .fieldName = "QTA", .kind = GridDisplayKind::Button});
    grid.addColumn({.name = "dbGridProvaREVOCATO",
                    .fieldName = "REVOCATO",
                    .kind = GridDisplayKind::CheckMark,
                    .readOnly = false});
    grid.addColumn(
        {.name = "dbGridProvaWEB", .fieldName = "WEB", .kind = GridDisplayKind::Hyperlink});
    grid.data().setRowStyle([](const MemTable &t, int rec) {
      return t.recordValue(rec, QStringLiteral("REVOCATO")).toBool()
                 ? GridStyle::named(GridStyle::TestoRosso)
                 : GridStyle();
    });
    grid.resize(700, 300);
  }

  QModelIndex cell(int gridRow, const QString &column) {
    return grid.model()->indexOfRow(
        gridRow, DataGridModel::modelColumn(grid.data().columns().indexOf(column)));
  }

  MemTable table{QStringLiteral("kProva")};
  DataGrid grid;
};

TEST_F(DataGridTest, ModelPassesTheModelTesterThroughSortingFilteringAndGrouping) {
  QAbstractItemModelTester tester(grid.model(),
                                  QAbstractItemModelTester::FailureReportingMode::Warning);
  // The tester reports each broken rule as a warning starting with "FAIL!".
  QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
        if (msg.contains(QLatin1String("FAIL"))) ADD_FAILURE() << msg.toStdString();
      });
  grid.data().sortBy(QStringLiteral("dbGridProvaNOME"), Qt::DescendingOrder);
  grid.data().setColumnFilter(QStringLiteral("dbGridProvaTIPO"), QStringLiteral("fung"));
  grid.data().setGroupIndex(QStringLiteral("dbGridProvaTIPO"), 0);
  grid.data().clearColumnFilters();
  grid.data().setGroupIndex(QStringLiteral("dbGridProvaREVOCATO"), 1);
  table.moveTo(1);
  table.edit();
  table.fieldByName(QStringLiteral("QTA"))->setValue(7.0);
  table.post();
  table.appendRow({QStringLiteral("Nuovo"), QStringLiteral("Erbicida"), 3.0, false, QString()});
  grid.data().setGroupIndex(QStringLiteral("dbGridProvaTIPO"), -1);
  qInstallMessageHandler(previous);
}

TEST_F(DataGridTest, GroupRowsHoldTheirRowsAndShowTheirText) {
  grid.data().setGroupIndex(QStringLiteral("dbGridProvaTIPO"), 0);
  grid.data().setGroupRowStyle(GridStyle::named(GridStyle::Grass));
  DataGridModel *m = grid.model();
  ASSERT_EQ(m->rowCount(), 2);
  const QModelIndex fungicides = m->index(0, 0);
  EXPECT_TRUE(m->isGroup(fungicides));
  EXPECT_EQ(m->rowCount(fungicides), 2);
  EXPECT_EQ(fungicides.data(DataGridModel::GroupTextRole).toString(),
            QStringLiteral("TIPO : Fungicida"));
  EXPECT_TRUE(fungicides.data(Qt::FontRole).value<QFont>().bold());
  const QModelIndex zolfo = m->index(0, 1, fungicides);
  EXPECT_EQ(zolfo.data().toString(), QStringLiteral("Zolfo"));
  EXPECT_EQ(m->parent(zolfo), fungicides);
  EXPECT_EQ(m->record(zolfo), 0);
  EXPECT_FALSE(grid.view()->isColumnHidden(0));  // the indent column carries the branches
  grid.data().setGroupIndex(QStringLiteral("dbGridProvaTIPO"), -1);
  EXPECT_TRUE(grid.view()->isColumnHidden(0));
}

TEST_F(DataGridTest, CellsShowStylesChecksAndAlignment) {
  const QModelIndex revoked = cell(1, QStringLiteral("dbGridProvaNOME"));
  EXPECT_EQ(revoked.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
  EXPECT_FALSE(cell(0, QStringLiteral("dbGridProvaNOME")).data(Qt::ForegroundRole).isValid());
  const QModelIndex check = cell(1, QStringLiteral("dbGridProvaREVOCATO"));
  EXPECT_EQ(check.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_FALSE(check.data(Qt::DisplayRole).isValid());
  EXPECT_TRUE(check.flags() & Qt::ItemIsUserCheckable);
  EXPECT_FALSE(cell(1, QStringLiteral("dbGridProvaNOME")).flags() & Qt::ItemIsEditable);
  EXPECT_EQ(cell(0, QStringLiteral("dbGridProvaQTA")).data().toString(), QStringLiteral("10"));
  EXPECT_EQ(
      cell(0, QStringLiteral("dbGridProvaQTA")).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
      Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
}

TEST_F(DataGridTest, TickingACheckMarkEditsAndPostsTheRecord) {
  const QModelIndex check = cell(2, QStringLiteral("dbGridProvaREVOCATO"));
  ASSERT_TRUE(grid.model()->setData(check, Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(table.state(), MemTable::State::Browse);
  EXPECT_EQ(table.currentRecord(), 2);
  EXPECT_TRUE(table.recordValue(2, QStringLiteral("REVOCATO")).toBool());

  QSignalSpy failed(&grid, &DataGrid::errorOccurred);
  table.fieldByName(QStringLiteral("REVOCATO"))->onValidate = [](Field &, const QVariant &) {
    throw VekError(QStringLiteral("Valore non ammesso"));
  };
  EXPECT_FALSE(grid.model()->setData(check, Qt::Unchecked, Qt::CheckStateRole));
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Valore non ammesso"));
  EXPECT_TRUE(table.recordValue(2, QStringLiteral("REVOCATO")).toBool());
  EXPECT_EQ(table.state(), MemTable::State::Browse);
}

TEST_F(DataGridTest, TheCurrentRowFollowsTheTableCursorAndMovesIt) {
  grid.data().sortBy(QStringLiteral("dbGridProvaNOME"), Qt::AscendingOrder);
  grid.show();
  table.moveTo(3);  // Olio: the second row in name order
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.model()->gridRow(grid.view()->currentIndex()), 1);

  QSignalSpy moved(&grid, &DataGrid::currentRecordChanged);
  grid.view()->setCurrentIndex(cell(0, QStringLiteral("dbGridProvaTIPO")));  // Abamectina
  EXPECT_EQ(table.currentRecord(), 1);
  ASSERT_FALSE(moved.isEmpty());
  EXPECT_EQ(moved.last().at(0).toInt(), 1);

  // After a reload the grid follows the table to its new current record.
  grid.data().setGroupIndex(QStringLiteral("dbGridProvaTIPO"), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.model()->record(grid.view()->currentIndex()), 1);
  EXPECT_TRUE(grid.view()->isExpanded(grid.view()->currentIndex().parent()));
}

TEST_F(DataGridTest, ButtonsAndLinksReportTheirClicks) {
  grid.show();
  QSignalSpy buttons(&grid, &DataGrid::buttonClicked);
  QSignalSpy links(&grid, &DataGrid::linkClicked);
  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  const QModelIndex qta = cell(2, QStringLiteral("dbGridProvaQTA"));
  const QRect button = DataGridDelegate::buttonRect(grid.view()->visualRect(qta));
  QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, button.center());
  ASSERT_EQ(buttons.count(), 1);
  EXPECT_EQ(buttons.at(0).at(0).toInt(), 2);
  EXPECT_EQ(buttons.at(0).at(1).toString(), QStringLiteral("dbGridProvaQTA"));

  const QModelIndex web = cell(0, QStringLiteral("dbGridProvaWEB"));
  QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {},
                    grid.view()->visualRect(web).center());
  SetShellOpenHandler({});
  ASSERT_EQ(links.count(), 1);
  EXPECT_EQ(links.at(0).at(2).toString(), QStringLiteral("https://zolfo.example"));
  EXPECT_EQ(opened, QStringList{QStringLiteral("https://zolfo.example")});
}

TEST_F(DataGridTest, FooterShowsTheFormattedCount) {
  grid.show();
  auto *footer = grid.findChild<GridFooter *>(QStringLiteral("footer"));
  ASSERT_NE(footer, nullptr);
  EXPECT_TRUE(footer->isVisible());
  EXPECT_EQ(grid.data().footerText(0), QStringLiteral("Record: 4"));
  grid.data().columns().at(0).footerSummary = {};
  grid.data().updateColumns();
  EXPECT_FALSE(footer->isVisible());
}

TEST_F(DataGridTest, LayoutRoutinesFollowTheHeader) {
  grid.show();
  QHeaderView *header = grid.view()->header();
  header->resizeSection(DataGridModel::modelColumn(1), 150);  // the user widens TIPO
  header->moveSection(header->visualIndex(DataGridModel::modelColumn(1)), 1);
  EXPECT_EQ(ColumnWidthsText(grid).section(';', 0, 0), QStringLiteral("dbGridProvaTIPO=150"));
  EXPECT_TRUE(ColumnOrderText(grid).startsWith(
      QStringLiteral("dbGridProvaTIPO=0,-1;dbGridProvaNOME=1,-1;")));
  EXPECT_EQ(GridVisibleWidth(grid), 120 + 150 + 3 * 100);

  ApplyColumnOrder(grid,
                   QStringLiteral("dbGridProvaWEB=0,-1;dbGridProvaTIPO=1,-1;dbGridProvaNOME=2,-1;"
                                  "dbGridProvaQTA=3,-1;dbGridProvaREVOCATO=4,-1;"));
  EXPECT_EQ(header->logicalIndex(1), DataGridModel::modelColumn(4));
  ApplyColumnWidths(grid, QStringLiteral("dbGridProvaWEB=33;"));
  EXPECT_EQ(header->sectionSize(DataGridModel::modelColumn(4)), 33);
  grid.data().setColumnVisible(QStringLiteral("dbGridProvaWEB"), false);
  EXPECT_TRUE(header->isSectionHidden(DataGridModel::modelColumn(4)));
}

TEST(GridRoutines, CodeCombosShowTextsAndStoreCodes) {
  QComboBox combo;
  FillComboItems(&combo,
                 ComboRecords({QStringLiteral("A, Anno"), QStringLiteral("null, Tutti"),
                               QStringLiteral("Ciclo")}),
                 0);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.itemText(0), QStringLiteral("Anno"));
  EXPECT_EQ(combo.itemData(0).toString(), QStringLiteral("A"));
  EXPECT_EQ(combo.itemData(1).toString(), QString());
  EXPECT_EQ(combo.itemText(2), QStringLiteral("Ciclo"));
  FillComboItems(&combo, {{QStringLiteral("S, Stagione"), 0}}, 90);
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.width(), 90);

  MemTable t(QStringLiteral("k"));
  t.addField(QStringLiteral("RIF"), FieldType::String, 1);
  t.open();
  t.appendRow({QStringLiteral("S")});
  DataGrid grid;
  grid.setTable(&t);
  grid.addColumn({.name = "gRIF", .fieldName = "RIF"});
  FillCodeCombo(grid, QStringLiteral("gRIF"),
                {QStringLiteral("C, Ciclo"), QStringLiteral("S, Stagione")});
  AddImageComboItem(grid, QStringLiteral("gRIF"), QStringLiteral("Anno"), QStringLiteral("A"), -3);
  EXPECT_EQ(grid.model()->indexOfRow(0, 1).data().toString(), QStringLiteral("Stagione"));
  EXPECT_EQ(grid.column(QStringLiteral("gRIF"))->items.back().imageIndex, -1);
}

}  // namespace

// Rows loaded by a query show from the top of the grid's order, whose first
// row becomes the current one, wherever the cursor was before.
TEST(DataGridLoad, AQueryLoadMakesTheGridsFirstRowCurrent) {
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("load"));
  db.setDatabaseName(QStringLiteral(":memory:"));
  ASSERT_TRUE(db.open());
  QSqlQuery create(db);
  ASSERT_TRUE(create.exec(QStringLiteral("create table T (NOME text)")));
  for (int i = 0; i < 60; ++i)
    ASSERT_TRUE(
        create.exec(QStringLiteral("insert into T values ('n%1')").arg(i, 2, 10, QChar('0'))));
  MemTable table;
  DataGrid grid;
  grid.setTable(&table);
  grid.addColumn({.name = "gridNOME", .fieldName = "NOME"});
  const auto load = [&] {
    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    ASSERT_TRUE(rows.exec(QStringLiteral("select NOME from T")));
    table.close();
    table.loadFromQuery(rows);
  };
  load();
  grid.data().sortBy(QStringLiteral("gridNOME"), Qt::DescendingOrder);
  QCoreApplication::processEvents();
  table.last();
  QCoreApplication::processEvents();
  load();
  QCoreApplication::processEvents();
  ASSERT_TRUE(grid.view()->currentIndex().isValid());
  EXPECT_EQ(grid.model()->gridRow(grid.view()->currentIndex()), 0);
  EXPECT_EQ(table.recordValue(table.currentRecord(), QStringLiteral("NOME")).toString(),
            QStringLiteral("n59"));
}

TEST_F(DataGridTest, ATitleWiderThanItsColumnEndsInAnEllipsisAndTheTooltipGivesItWhole) {
  grid.data().columns().at(1).caption = QStringLiteral("Revoca autorizzazione del prodotto");
  grid.data().updateColumns();
  grid.show();
  auto *header = qobject_cast<GridHeaderView *>(grid.view()->header());
  ASSERT_NE(header, nullptr);
  const int tipo = DataGridModel::modelColumn(1);
  const int nome = DataGridModel::modelColumn(0);
  const struct {
    int width;
    bool cut;
  } cases[] = {{40, true}, {120, true}, {600, false}};
  for (const auto &c : cases) {
    header->resizeSection(tipo, c.width);
    const QString shown = header->shownText(tipo);
    if (c.cut) {
      EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << c.width << " " << shown.toStdString();
      EXPECT_TRUE(QStringLiteral("Revoca autorizzazione del prodotto").startsWith(shown.chopped(1)))
          << shown.toStdString();
      EXPECT_LE(header->fontMetrics().horizontalAdvance(shown), c.width);
      EXPECT_EQ(header->toolTipText(tipo), "Revoca autorizzazione del prodotto");
    } else {
      EXPECT_EQ(shown, "Revoca autorizzazione del prodotto");
      EXPECT_TRUE(header->toolTipText(tipo).isEmpty());
    }
  }
  // A whole title says nothing; a column filter keeps its own tooltip,
  // under the whole title when that is cut.
  EXPECT_EQ(header->shownText(nome), "NOME");
  EXPECT_TRUE(header->toolTipText(nome).isEmpty());
  grid.data().setColumnFilter(QStringLiteral("dbGridProvaTIPO"), QStringLiteral("fungi"));
  header->resizeSection(tipo, 60);
  EXPECT_EQ(header->toolTipText(tipo), "Revoca autorizzazione del prodotto\nFiltro: fungi");
}

TEST_F(DataGridTest, TheCountStaysInTheFooterWhenItsColumnScrollsOutOfSight) {
  for (int c = 1; c < grid.data().columnCount(); ++c) grid.data().columns().at(c).width = 400;
  grid.data().updateColumns();
  grid.show();
  auto *footer = grid.findChild<GridFooter *>(QStringLiteral("footer"));
  ASSERT_NE(footer, nullptr);
  const auto count = [footer]() -> std::optional<GridFooter::Cell> {
    for (const GridFooter::Cell &cell : footer->cells())
      if (cell.text == QStringLiteral("Record: 4")) return cell;
    return std::nullopt;
  };
  ASSERT_TRUE(count().has_value());
  const QRect viewport = grid.view()->viewport()->geometry();
  QScrollBar *sideways = grid.view()->horizontalScrollBar();
  // Every position, the ones that leave only a sliver of the count's column
  // at an edge too: the whole count is inside the viewport.
  const int textWidth = footer->fontMetrics().horizontalAdvance(QStringLiteral("Record: 4"));
  for (int position = 0; position <= sideways->maximum(); position += 10) {
    sideways->setValue(position);
    const std::optional<GridFooter::Cell> cell = count();
    ASSERT_TRUE(cell.has_value()) << position;
    const QRect inView =
        QRect(cell->rect.left(), viewport.top(), cell->rect.width(), viewport.height()) & viewport;
    EXPECT_GE(inView.width(), textWidth) << position;
  }
}

TEST_F(DataGridTest, AnEmptyGridWritesWhyItIsEmpty) {
  auto *view = qobject_cast<GridTreeView *>(grid.view());
  ASSERT_NE(view, nullptr);
  view->setEmptyText(QStringLiteral("Spuntare la casella per vedere le righe."));
  EXPECT_TRUE(view->shownEmptyText().isEmpty()) << "rows are shown";
  table.close();
  EXPECT_EQ(view->shownEmptyText(), "Spuntare la casella per vedere le righe.");
  view->setEmptyText(QString());
  EXPECT_TRUE(view->shownEmptyText().isEmpty());
}

TEST_F(DataGridTest, ARowIsHighEnoughForAWholeCheckBox) {
  grid.show();
  const int checkBox = grid.view()->style()->pixelMetric(QStyle::PM_IndicatorHeight);
  for (int row = 0; row < grid.data().rowCount(); ++row)
    EXPECT_GE(grid.view()->visualRect(cell(row, "dbGridProvaREVOCATO")).height(), checkBox + 4)
        << row;
}

// A long list read in parts: the grid shows the first part, the model
// grows by inserted rows (checked by Qt's model tester), the footer count
// grows and the row the user is on stays where it is.
TEST(DataGridParts, RowsReadInPartsAreAppendedUnderTheUsersEyes) {
  const QString name = QStringLiteral("gridParts");
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "create table T as with recursive n(i) as (select 0 union all select i + 1 from n "
        "where i < 299) select printf('C%02d', i / 15) as CODICE, printf('Nome %02d', i / 15) "
        "as NOME, i % 15 as N from n")));
    SqlQuery list(QStringLiteral("qParts"), nullptr, name);
    list.setSqlText(QStringLiteral("select CODICE, NOME, N from T"));
    list.setFirstPartRows(40);
    QStringList codes;
    for (int c = 0; c < 20; ++c) codes << QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
    list.setPartsOfNextOpen({[](const QStringList &keys) {
                               return QStringList{
                                   QStringLiteral("select CODICE, NOME, N from T where CODICE "
                                                  "in ('%1') order by CODICE, N")
                                       .arg(keys.join(QStringLiteral("','")))};
                             },
                             codes, QStringLiteral("NOME")});
    DataGrid grid;
    grid.data().addColumn({.name = "cNOME",
                           .fieldName = "NOME",
                           .footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")}});
    grid.data().addColumn({.name = "cN", .fieldName = "N"});
    grid.data().sortBy(QStringLiteral("cNOME"), Qt::AscendingOrder);
    grid.setTable(&list);
    QAbstractItemModelTester tester(grid.model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
          if (msg.contains(QLatin1String("FAIL"))) ADD_FAILURE() << msg.toStdString();
        });
    grid.resize(600, 400);
    grid.show();
    list.open();
    ASSERT_TRUE(list.isLoading());
    EXPECT_EQ(grid.model()->rowCount(), 60);
    EXPECT_EQ(grid.data().footerText(0), QStringLiteral("Record: 60"));
    // The list shows (its first row current); the user goes to the tenth row
    // while the rest is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.currentDataRow(), 0);
    grid.moveToDataRow(10);
    const int record = grid.currentRecord();
    while (list.isLoading()) QCoreApplication::processEvents();
    EXPECT_EQ(grid.model()->rowCount(), 300);
    EXPECT_EQ(grid.data().footerText(0), QStringLiteral("Record: 300"));
    EXPECT_EQ(grid.currentRecord(), record);
    EXPECT_EQ(grid.currentDataRow(), 10);
    qInstallMessageHandler(previous);
  }
  QSqlDatabase::removeDatabase(name);
}
