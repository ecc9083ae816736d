#pragma once
// The grids over the substance list qPa: the list grid dbGridPa of the page
// "Elenco" and the narrow list dbgPaScheda beside the sheet. Columns,
// display texts and colour rules; the widgets only draw them.
#include <QString>

#include "Common/GridData.h"
#include "substances/SubstanceFilterComposer.h"

// Colour of a row of the list: SCORTE orange, else REVOCATO red, else,
// while the crop's use expiry shows, a row whose use has an expiry date
// orange (null booleans count as false).
GridStyle SubstanceRowStyle(const MemTable &table, int record, bool useExpiryShown);

// Colour of the name in the narrow list: SCORTE or CARENZA_DIVERSA orange,
// else REVOCATO red.
GridStyle SubstanceSheetListStyle(const MemTable &table, int record);

// The name as the lists show it: DecodificaD, followed by " (**)" when the
// substance is revoked.
QString SubstanceNameText(const MemTable &table, int record);

// The limit as the lists show it: empty for 0 or null, else the number
// followed by "*" at the limit of determination (DetAna), else by two
// blanks.
QString LimitText(const MemTable &table, int record);

// The columns of dbGridPa, sorted by the substance name; the use columns and
// the crop's interval, limit and use expiry start hidden.
void DefineSubstanceListColumns(GridData &grid);

// The columns of dbgPaScheda: the name alone is visible; the other columns
// are hidden and carry the sort order of the list.
void DefineSubstanceSheetListColumns(GridData &grid);

// The columns of the sort order that the sheet list copies from the list.
QStringList SubstanceSheetSortFields();

// The columns of dbGridPa that a filter run shows: the use and its type with
// the tree, the interval, limit and use expiry on a crop. A column the grid
// lacks is a VekError.
void ShowFilterColumns(const SubstanceListColumns &shown, GridData &list);
