#pragma once
// What the product page hands to the substance page: the substances of a
// product, as a pending substance condition on the substance list.
#include "Common/MemTable.h"
#include "data/PageHandOff.h"

// From the composition of a product (qComposizione, from its first row):
// the condition lines "( pa.CODICE = 'A'", "or pa.CODICE = 'B'", ..., ")"
// and the description lines (the shown substance name, then " / " and each
// further one). A product without composition gives a condition on an
// empty code, which lists no substance.
SubstancesOfProduct SubstancesOfProductHandOff(const MemTable &composition);
