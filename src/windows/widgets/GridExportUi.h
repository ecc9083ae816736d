/*
 * Unwraps a grid widget to its data() and passes that, with the title and both flags unchanged, to
 * the export functions of the same name.
 */
#pragma once
// Spreadsheet export of a grid widget: see windows/GridExport.h.
#include "Common/widgets/DataGrid.h"
#include "windows/GridExport.h"

inline void ExportGridToXls(const DataGrid &grid, const QString &title, bool openAfter,
                            bool cloud) {
  ExportGridToXls(grid.data(), title, openAfter, cloud);
}
inline QString WriteGridXls(const DataGrid &grid, const QString &title, bool openAfter,
                            bool cloud) {
  return WriteGridXls(grid.data(), title, openAfter, cloud);
}
