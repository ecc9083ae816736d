#pragma once
// The grids over the product list qPr: the list grid dbGridPr of the page
// "Elenco" and the narrow list dbgPrScheda beside the sheet. Columns,
// display texts and colour rules; the widgets only draw them.
#include <QString>

#include "Common/GridData.h"
#include "products/ProductFilterComposer.h"

// Colour of a product row: SCORTE or CARENZA_DIVERSA orange, else REVOCATO
// red, else none (null booleans count as false; a value that does not
// convert leaves the default).
GridStyle ProductRowStyle(const MemTable &table, int record);

// The name as the lists show it: NomeCommercialeD, followed by " (**)" when
// the product is revoked.
QString ProductNameText(const MemTable &table, int record);

// The columns of dbGridPr, sorted by the product name. The columns that the
// filter shows only for some runs start hidden: NOME_COLTURA, DecoImp,
// CARENZA, NOME_SCI, SCADENZA_IMP.
void DefineProductListColumns(GridData &grid);

// The columns of dbgPrScheda: the name alone is visible (coloured as the
// list rows); the other columns are hidden and carry the sort order and the
// column filters copied from dbGridPr (CopyGridSortOrder,
// CopyGridColumnFilters).
void DefineProductSheetListColumns(GridData &grid);

// The columns of the list (dbGridPr) and of the dose list (dbGridPrDosi)
// that a filter run shows: the use and its type with the tree, the crop's
// interval and use expiry on a crop, the adversity with one chosen, the use
// expiry with its filter; the columns of the intervals in the open field
// are always hidden. A column either grid lacks is a VekError.
void ShowFilterColumns(const ProductListColumns &shown, GridData &list, GridData &doses);
