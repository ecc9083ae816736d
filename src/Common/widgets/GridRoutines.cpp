/*
 * Lets callers hand a DataGrid to routines that work on its data or on one of its columns. The
 * layout functions pass grid.data() on and return the result unchanged. The combo functions fill a
 * combo box directly, or find a grid column by name, change its items and then call
 * updateColumns() on the grid's data.
 */
#include "Common/widgets/GridRoutines.h"

#include "Common/VEKUtils.h"

// The argument type picks the overload: grid.data() is no DataGrid, so these wrappers do not call
// themselves.
int GridVisibleWidth(const DataGrid &grid) {
  return GridVisibleWidth(grid.data());
}
QString ColumnOrderText(const DataGrid &grid) {
  return ColumnOrderText(grid.data());
}
QString ColumnWidthsText(const DataGrid &grid) {
  return ColumnWidthsText(grid.data());
}
bool SaveGridLayout(const DataGrid &grid, IniFile &settings, const QString &section,
                    const QString &key) {
  return SaveGridLayout(grid.data(), settings, section, key);
}
void LoadGridLayout(DataGrid &grid, const IniFile &settings, const QString &section,
                    const QString &key) {
  LoadGridLayout(grid.data(), settings, section, key);
}
void ApplyColumnOrder(DataGrid &grid, const QString &text) {
  ApplyColumnOrder(grid.data(), text);
}
void ApplyColumnWidths(DataGrid &grid, const QString &text) {
  ApplyColumnWidths(grid.data(), text);
}
void ClearTextSummaries(DataGrid &grid) {
  ClearTextSummaries(grid.data());
}

void FillComboItems(QComboBox *combo, const std::vector<rComboItem> &records, int width) {
  if (!combo) return;
  combo->clear();
  for (const rComboItem &r : records) {
    const CodePair pair = SplitPair(r.pair);
    const QString code = pair.code == QLatin1String("null") ? QString() : pair.code;
    combo->addItem(pair.text, code);
  }
  // An empty list leaves nothing selected.
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
  if (width >= 1) combo->setFixedWidth(width);
}

void FillComboItems(DataGrid &grid, const QString &column, const std::vector<rComboItem> &records,
                    int width) {
  GridColumn *c = grid.column(column);
  if (!c) return;
  FillComboItems(*c, records, width);
  // Must follow the change of the items, which were altered directly in the column.
  grid.data().updateColumns();
}

void FillCodeCombo(DataGrid &grid, const QString &column, const QStringList &pairs) {
  // Width 0 is below the minimum of 1 that sets a width in a combo box.
  FillComboItems(grid, column, ComboRecords(pairs), 0);
}

void AddImageComboItem(DataGrid &grid, const QString &column, const QString &description,
                       const QString &value, int imageIndex) {
  GridColumn *c = grid.column(column);
  if (!c) return;
  AddImageComboItem(c->items, description, value, imageIndex);
  grid.data().updateColumns();
}
