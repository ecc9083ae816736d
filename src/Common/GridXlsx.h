#pragma once
// A grid as a spreadsheet file (.xlsx): the captions of the columns the
// grid shows (visible, not grouped) in their order, then every row with every group expanded, as
// the grid shows it. Group rows carry their group text in bold in the first column; numbers of
// plain number columns are written as numbers (with the column's display format when it is a plain
// digit picture), every other cell as the text the grid shows.
#include <QString>

#include "Common/GridData.h"

// Writes the file (replacing it); VekError naming the file when it cannot
// be written. The sheet is named after the title.
void WriteGridXlsxFile(const GridData &grid, const QString &path, const QString &title);

// A worksheet name from a title: at most 31 characters, without []:*?/\ ;
// "Foglio1" for a blank title.
QString XlsxSheetName(const QString &title);
