#pragma once
// The grid and combo routines on the widgets: the layout routines of
// Common/GridLayout.h taking a DataGrid, and the code lists of the combo
// boxes of the filter panels and of the image-combo columns of grids.
#include <QComboBox>
#include <QStringList>
#include <vector>

#include "Common/ComboItems.h"
#include "Common/GridLayout.h"
#include "Common/IniFile.h"
#include "Common/widgets/DataGrid.h"

int GridVisibleWidth(const DataGrid &grid);
QString ColumnOrderText(const DataGrid &grid);
QString ColumnWidthsText(const DataGrid &grid);
bool SaveGridLayout(const DataGrid &grid, IniFile &settings, const QString &section,
                    const QString &key);
void LoadGridLayout(DataGrid &grid, const IniFile &settings, const QString &section,
                    const QString &key);
void ApplyColumnOrder(DataGrid &grid, const QString &text);
void ApplyColumnWidths(DataGrid &grid, const QString &text);
void ClearTextSummaries(DataGrid &grid);

// A drop-down combo that shows texts and stores codes: its items become
// the records' texts with their codes as item data (the code "null" becomes
// empty), item 0 is selected, and the width is set when width is 1 or more.
// (FillCodeCombo of a combo box is in windows/widgets/CodeCombo.h.)
void FillComboItems(QComboBox *combo, const std::vector<rComboItem> &records, int width);
// The image-combo column of a grid (by component name); nothing happens for
// an unknown column.
void FillComboItems(DataGrid &grid, const QString &column, const std::vector<rComboItem> &records,
                    int width);
void FillCodeCombo(DataGrid &grid, const QString &column, const QStringList &pairs);
// Appends an item to the image-combo column of a grid.
void AddImageComboItem(DataGrid &grid, const QString &column, const QString &description,
                       const QString &value, int imageIndex);
