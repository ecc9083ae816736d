#pragma once
// The grids of the product sheet: the composition dbgComposizione over
// qComposizione and the summary of uses dbgRiepilogoImpPr over
// qRiepilogoImpPR, grouped by use type.
#include <QString>

#include "Common/GridData.h"

// The hint of the composition grid.
QString CompositionGridHint();

// Columns of dbgComposizione, sorted by the substance name; "g/l" empty
// when the value is 0 or null.
void DefineCompositionColumns(GridData &grid);

// Columns of the distributors grid cxDistributori over qAziende: the
// company name as a link to its web address (WEB1; no link without one).
void DefineDistributorColumns(GridData &grid);
