#pragma once
// The grids over the fertilisers of a run: the list dbGridFert of the page
// "Elenco", the narrow name list dbgFertScheda beside the sheet and the
// titles table dbGridFertTit of the page "Titoli". Columns, texts and
// colours; the widgets only draw them.
#include <vector>

#include "Common/GridData.h"
#include "fertilisers/FertiliserTitles.h"

// A removed fertiliser (ELIMINATO) is drawn in red.
GridStyle FertiliserRowStyle(const MemTable &table, int record);

// The columns of dbGridFert, sorted by the name, with the count of the
// rows in the footer ("Record: #,0").
void DefineFertiliserListColumns(GridData &grid);
// The columns of dbgFertScheda: the name alone.
void DefineFertiliserSheetListColumns(GridData &grid);
// The columns of dbGridFertTit: the fertiliser, then the sixteen title
// columns (right-aligned numbers with an ellipsis button), hidden until a
// title group is theirs.
void DefineFertiliserTitleColumns(GridData &grid);

// The component name of title column n (1..16): "dbGridFertTitCOL_TIT<n>";
// 0 when a name is none of them.
QString TitleColumnName(int n);
int TitleColumnNumber(const QString &columnName);

// The title columns of a run: each group's column shows with the group's
// name as caption, 9 pixels wide per character of the trimmed name; the
// others hide.
void ShowTitleColumns(const std::vector<TitleGroup> &groups, GridData &grid);
