#pragma once
// The statement of the substance list as it runs: the same rows as the
// composed statement, in a shape the engines plan well.
//
// - The types and chemical groups of a substance (TIPI_PER_PA,
//   GRUPPICHIMICI_PER_PA) are joined only to test them: the joins go and
//   their conditions become exists.
// - Without the use tree the list shows no use and no limit: the uses are
//   joined only for an interval (as an inner join, which its condition
//   needs), the plant products and the limits not at all.
// - With the use tree's node the plant products come first and the uses
//   are an inner join (the node's condition drops every row without them).
#include <QStringList>

#include "substances/SubstanceFilterComposer.h"

QStringList SubstanceListRunStatement(const SubstanceFilterResult &result,
                                      const SubstanceFilterState &state);
