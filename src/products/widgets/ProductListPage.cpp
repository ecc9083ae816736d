/*
 * Shows the product list in a grid over a table owned elsewhere and opens the mechanism of action
 * table for one of its rows. The constructor sets up the columns, attaches the table and keeps the
 * panel hidden. A click in the code column then gathers the row's substances, builds their table
 * and shows it at the pointer.
 */
#include "products/widgets/ProductListPage.h"

#include <QCursor>
#include <QVBoxLayout>

#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "data/MoaTable.h"
#include "products/ProductListFields.h"
#include "products/ProductListGrid.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/MoaPanel.h"

ProductListPage::ProductListPage(MemTable &qPr, const QString &connectionName, QWidget *parent)
    : QWidget(parent), qPr_(qPr), connectionName_(connectionName) {
  setObjectName(QStringLiteral("ProductListPage"));
  dbGridPr = new DataGrid(this);
  dbGridPr->setObjectName(QStringLiteral("dbGridPr"));
  DefineProductListColumns(dbGridPr->data());
  dbGridPr->setColumnImages(QStringLiteral("dbGridPrBIO"), {QIcon(ArchiveIcons::Organic())});
  dbGridPr->setColumnImages(QStringLiteral("dbGridPrUso"),
                            {QIcon(ArchiveIcons::YellowLight()), QIcon(ArchiveIcons::RedLight())});
  dbGridPr->setTable(&qPr);
  pnTabMoAPr = new MoaPanel(QStringLiteral("pnTabMoAPr"), QStringLiteral("lbListePr"), this);
  pnTabMoAPr->hide();

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dbGridPr);

  // The signal carries the column name, so clicks from other button columns are ignored here.
  connect(dbGridPr, &DataGrid::buttonClicked, this, [this](int record, const QString &column) {
    if (column == QLatin1String("dbGridPrCodMoa")) showMoaTable(record, QCursor::pos());
  });
}

void ProductListPage::showMoaTable(int record, const QPoint &pointer) {
  if (record < 0 || record >= qPr_.recordCount()) return;
  QStringList codes;
  // Reads PA1 to PA6. Blank slots are passed on as empty strings, so a code's position in the list
  // still gives its slot.
  for (int slot = 1; slot <= 6; ++slot)
    codes << qPr_.recordValue(record, QStringLiteral("PA%1").arg(slot)).toString();
  try {
    const MoaTable table = BuildMoaTable(codes, connectionName_);
    pnTabMoAPr->showTable(table.lines, MoaPanelHeight(table.slotCount), pointer);
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
}
