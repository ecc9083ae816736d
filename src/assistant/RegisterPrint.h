#pragma once
// The rows of the printed register of treatments from the electronic
// record of a farm's season: one row per treatment, in the fields the
// report module declares (report::DefineTreatmentRegisterTable).
#include <QString>

#include "season/ElectronicRecord.h"

class MemTable;

// Opens rows (defining its fields when it has none) and fills it, by date
// and time.
void FillRegisterPrintRows(MemTable &rows, const ElectronicRecord &record);

// The farm as the frame names it: "Name (CUAA code)" or the name alone.
QString RegisterPrintFarmText(const Farm &farm);
