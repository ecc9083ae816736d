#pragma once
// What the substance page hands to the product page: the products of the
// current substance, with what the substance filter had set.
#include "data/PageHandOff.h"
#include "substances/SubstanceFilterState.h"

// The substance as "S.a. 1" with the mixture choice; the type, chemical
// group, use tree and its node, interval days and organic mark of the
// substance filter.
ProductsOfSubstance ProductsOfSubstanceHandOff(ProductsOfSubstance::Mix mix,
                                               const QString &substanceCode,
                                               const SubstanceFilterState &filter);
