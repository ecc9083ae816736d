#pragma once
// The grids of the fertiliser sheet: the main titles cxGridFertTitoli, the
// meso and micro elements cxGridFertMeso and cxGridFertMicro (grouped by
// their title group), the raw materials cxGridFertMatp; and the grid of the
// title detail window.
#include <QString>

#include "Common/GridData.h"

// Titles, meso and micro elements: DecoRaggr1 (the group rows),
// DecoVisibili, VALORE, DecoUmDose, NOTE, Extra, DecoRaggr2.
void DefineFertiliserElementColumns(const QString &gridName, GridData &grid);
// Raw materials: DecoMatp, NOTE, Extra.
void DefineFertiliserRawMaterialColumns(GridData &grid);
// The title detail: "Dettaglio", "Valore", "U.M.", "Note".
void DefineTitleDetailColumns(GridData &grid);

// The hint of an "Extra" cell of the main titles whose information the
// company gave (EXTRASIAN); empty for any other row.
QString CompanyInformationHint(const MemTable &titles, int record);

// The height of the title detail window: 21 pixels per row and 100.
int TitleDetailHeight(int rows);
