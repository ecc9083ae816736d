/*
 * Shows the dose records of a shared memory table in a grid and answers the buttons inside its
 * cells. A click reaches ButtonClicked with a record number and a column name, and the column
 * decides between the MoA panel and a text window. The table is held by reference, so it has to
 * outlive the page.
 */
#include "products/widgets/ProductDosesPage.h"

#include <QCursor>
#include <QVBoxLayout>

#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "data/MoaTable.h"
#include "products/ProductDoseGrid.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/MoaPanel.h"
#include "windows/widgets/TfrmInfo.h"

ProductDosesPage::ProductDosesPage(MemTable &qPrDosi, const QString &connectionName,
                                   QWidget *parent)
    : QWidget(parent), qPrDosi_(qPrDosi), connectionName_(connectionName) {
  setObjectName(QStringLiteral("ProductDosesPage"));
  dbGridPrDosi = new DataGrid(this);
  dbGridPrDosi->setObjectName(QStringLiteral("dbGridPrDosi"));
  DefineProductDoseColumns(dbGridPrDosi->data());
  dbGridPrDosi->setColumnImages(QStringLiteral("dbGridPrDosiBIO"),
                                {QIcon(ArchiveIcons::Organic())});
  dbGridPrDosi->setTable(&qPrDosi);
  pnTabMoADosi = new MoaPanel(QStringLiteral("pnTabMoADosi"), QStringLiteral("lbListeDosi"), this);
  pnTabMoADosi->hide();
  // Default opener, set before a click can arrive. ButtonClicked tests it first, so an empty
  // function simply opens nothing.
  showTextWindow = [](const DoseTextWindow &window, MemTable &doses) {
    ShowTextField(window.fieldName, doses, window.caption, false, window.height, window.width);
  };

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dbGridPrDosi);

  connect(dbGridPrDosi, &DataGrid::buttonClicked, this, &ProductDosesPage::ButtonClicked);
  // The doses are read after the product list shows: a failure then is
  // told here.
  connect(dbGridPrDosi, &DataGrid::errorOccurred, this,
          [](const QString &message) { MsgErrore(message); });
  // Every product group shows its doses.
  connect(&dbGridPrDosi->data(), &GridData::rebuilt, dbGridPrDosi, &DataGrid::expandAll);
}

void ProductDosesPage::ButtonClicked(int record, const QString &column) {
  if (column == QLatin1String("dbGridPrDosiCodMoa")) {
    showMoaTable(record, QCursor::pos());
    return;
  }
  const auto window = DoseTextWindowFor(column);
  // A column without a text window gives an empty result and the click is ignored. The move comes
  // next because the opener gets the whole table, not a record number.
  if (!window || record < 0 || record >= qPrDosi_.recordCount()) return;
  qPrDosi_.moveTo(record);
  if (showTextWindow) showTextWindow(*window, qPrDosi_);
}

void ProductDosesPage::showMoaTable(int record, const QPoint &pointer) {
  if (record < 0 || record >= qPrDosi_.recordCount()) return;
  // Collects PA1, PA2 and PA3, so codes has three entries even if a slot is blank.
  QStringList codes;
  for (int slot = 1; slot <= 3; ++slot)
    codes << qPrDosi_.recordValue(record, QStringLiteral("PA%1").arg(slot)).toString();
  try {
    const MoaTable table = BuildMoaTable(codes, connectionName_);
    pnTabMoADosi->showTable(table.lines, MoaPanelHeight(table.slotCount), pointer);
  } catch (const VekError &error) {
    // The build comes before showTable, so a failure leaves the panel as it was.
    MsgErrore(error.message());
  }
}
