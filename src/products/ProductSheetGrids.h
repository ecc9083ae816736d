#pragma once
// The grids of the product sheet: the composition dbgComposizione over
// qComposizione and the summary of uses dbgRiepilogoImpPr over
// qRiepilogoImpPR, grouped by use type.
#include <QString>

#include "Common/GridData.h"

// Images of the composition grid's RevisioneEu column: 1 approved in the
// EU review, 2 not approved.
namespace CompositionImages {
inline constexpr int kApproved = 0;
inline constexpr int kNotApproved = 1;
}  // namespace CompositionImages

// The hint of the composition grid.
QString CompositionGridHint();

// Columns of dbgComposizione, sorted by the substance name; "g/l" empty
// when the value is 0 or null.
void DefineCompositionColumns(GridData &grid);

// Columns of the distributors grid cxDistributori over qAziende: the
// company name as a link to its web address (WEB1; no link without one).
void DefineDistributorColumns(GridData &grid);

// Colour of a use: CARENZA_DIVERSA orange, else REVOCATO red, else none.
GridStyle UseSummaryRowStyle(const MemTable &table, int record);

// The group text without its first " : ": the use type alone.
QString UseSummaryGroupText(const QString &text);

// Columns of dbgRiepilogoImpPr: grouped by the hidden TipoImp (the four
// named types start with a blank and come first), "I.S." as the interval
// text, group rows bold.
void DefineUseSummaryColumns(GridData &grid);
