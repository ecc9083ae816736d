/*
 * Wraps one summary grid in a fixed-width group box; on request it reads a layout from the current
 * rows and applies it to the reference column and the width.
 */
#include "windows/widgets/UseSummaryPanel.h"

#include <QVBoxLayout>

#include "Common/widgets/DataGrid.h"

UseSummaryPanel::UseSummaryPanel(UseSummaryOf of, const QString &name, MemTable &uses,
                                 QWidget *parent)
    : QGroupBox(QStringLiteral(" Riepilogo Impieghi"), parent), of_(of), uses_(uses) {
  setObjectName(name);
  grid_ = CreateGrid(
      UseSummaryGridName(of), [of](GridData &grid) { DefineUseSummaryColumns(grid, of); }, &uses,
      this);
  // A rebuild of the grid's data expands the groups again, without waiting for showUses.
  connect(&grid_->data(), &GridData::rebuilt, grid_, &DataGrid::expandAll);
  content_ = new QVBoxLayout(this);
  content_->addWidget(grid_, 1);
  setFixedWidth(280);
}

void UseSummaryPanel::showUses() {
  const UseSummaryLayout layout = UseSummaryLayoutOf(uses_);
  grid_->expandAll();
  grid_->data().setColumnVisible(UseSummaryReferenceColumn(of_), layout.referenceColumn);
  setFixedWidth(layout.panelWidth);
  if (uses_.isOpen()) uses_.first();
}
