#pragma once
// The grids over the product list qPr: the list grid dbGridPr of the page
// "Elenco" and the narrow list dbgPrScheda beside the sheet. Columns,
// display texts and colour rules; the widgets only draw them.
#include <QMap>
#include <QString>

#include "Common/GridData.h"

// Images of the list grids (index in the column's image list).
namespace ProductListImages {
// dbGridPrBIO: the organic-farming image.
inline constexpr int kOrganic = 0;
// dbGridPrUso: Uso 1 (revoked, stocks usable) and 2 (revoked).
inline constexpr int kYellowLight = 0;
inline constexpr int kRedLight = 1;
}  // namespace ProductListImages

// Colour of a product row: SCORTE or CARENZA_DIVERSA orange, else REVOCATO
// red, else none (null booleans count as false; a value that does not
// convert leaves the default).
GridStyle ProductRowStyle(const MemTable &table, int record);

// The name as the lists show it: NomeCommercialeD, followed by " (**)" when
// the product is revoked.
QString ProductNameText(const MemTable &table, int record);

// The traffic-light image of Uso: 1 the yellow light, 2 the red one, else
// none (-1).
int UseLightImage(const MemTable &table, int record);

// The columns of dbGridPr, sorted by the product name. The columns that the
// filter shows only for some runs start hidden: NOME_COLTURA, DecoImp,
// CARENZA, NOME_SCI, SCADENZA_IMP.
void DefineProductListColumns(GridData &grid);

// The columns of dbgPrScheda: the name alone is visible (coloured as the
// list rows); the other columns are hidden and carry the sort order and the
// column filters copied from dbGridPr (CopyGridSortOrder,
// CopyGridColumnFilters).
void DefineProductSheetListColumns(GridData &grid);

// Shows or hides the named columns of the grids that have them (the column
// visibility a filter run decides); names no grid has are ignored.
void ApplyColumnVisibility(const QMap<QString, bool> &visibility,
                           std::initializer_list<GridData *> grids);
