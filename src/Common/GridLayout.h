#pragma once
// Column layouts of the grids and their place in the settings file.
//
// Column order text: for each column in its current order,
// "name=position,group;" (position from 0, group -1 when not grouped):
// 'colA=0,-1;colB=1,-1;'. Column widths text: "name=width;" for each
// column. Under a section S and a key K the settings file keeps the order
// text as K and the widths as K + "_width" ([ASSISTENTE] Colonne and
// Colonne_width).
//
// These work on the grid's data (Common/GridData.h); the grid widget has
// the same routines taking the widget (Common/widgets/GridRoutines.h).
#include <QString>

#include "Common/GridData.h"
#include "Common/IniFile.h"

// Sum of the widths of the columns the header shows (visible, not grouped).
int GridVisibleWidth(const GridData &grid);
QString ColumnOrderText(const GridData &grid);
QString ColumnWidthsText(const GridData &grid);

// Stores both texts in the settings and writes the file; false (with the
// file's errorString()) when it cannot be written.
bool SaveGridLayout(const GridData &grid, IniFile &settings, const QString &section,
                    const QString &key);
// Applies the stored order and widths (missing keys change nothing), then
// ClearTextSummaries.
void LoadGridLayout(GridData &grid, const IniFile &settings, const QString &section,
                    const QString &key);

// Moves each named column to its stored position and grouping level, in
// the order of the text; names the grid does not have are ignored; columns
// whose name does not occur in the text (added after it was stored) go back
// to the position and level they had. A blank text changes nothing.
void ApplyColumnOrder(GridData &grid, const QString &text);
// Gives each named column its stored width; a width that is not a number,
// below 1 or above 3000 pixels leaves the column's width as it is.
void ApplyColumnWidths(GridData &grid, const QString &text);
// Sums, minima, maxima and averages of columns whose values are not numbers
// (integer or float) are removed from footers and group rows, counts stay.
void ClearTextSummaries(GridData &grid);
