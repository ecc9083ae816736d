#pragma once
// Spreadsheet export of a grid ("Esporta Excel"): asks where to write, or
// in cloud mode writes into the documents folder and tells the user how to
// fetch the file. The file is a real .xlsx workbook (Common/GridXlsx.h),
// offered with the filter "File Excel|*.xlsx".
#include <QList>
#include <QString>

#include "Common/GridData.h"

// When the table behind the grid has no rows: the warning "Nessun dato da
// esportare." and nothing is written; otherwise WriteGridXls.
void ExportGridToXls(const GridData &grid, const QString &title, bool openAfter, bool cloud);

// Cloud mode: writes DocumentsFolder() + SafeFileName(title) + ".xlsx",
// then shows the desktop alert "File Excel creato correttamente. Segui i
// tutorial per scaricarlo sul tuo PC"; the file is never opened.
// Otherwise: a save dialog in the program's folder proposes
// SafeFileName(title) + ".xlsx"; on OK the grid is written there and opened
// with ShellOpen when openAfter. Returns the file written, empty when the
// dialog was cancelled. VekError when the file cannot be written.
QString WriteGridXls(const GridData &grid, const QString &title, bool openAfter, bool cloud);

// A column of the grid and the column that stands in for it in a
// spreadsheet: an image column and its hidden text twin ("Si"/"No").
struct GridExportTwin {
  QString shown;
  QString twin;
};

// ExportGridToXls with each twin in its column's place (shown as the column
// was, the column hidden), so that the spreadsheet carries texts where the
// grid shows pictures; afterwards every column is back where and as it was,
// also when the export fails (the error goes on to the caller).
void ExportGridToXlsWithTwins(GridData &grid, const QList<GridExportTwin> &twins,
                              const QString &title, bool openAfter, bool cloud);
