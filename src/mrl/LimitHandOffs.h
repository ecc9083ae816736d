#pragma once
// What the MRL page hands to the substance page: the substance of the
// current row of the limit list, for its sheet or for all its products.
#include "Common/MemTable.h"
#include "data/PageHandOff.h"

// CODICE_PA of the current record of the list (empty without one).
SubstanceOfLimit SubstanceOfLimitHandOff(SubstanceOfLimit::Then then, const MemTable &qLmr);
