#pragma once
// The statement of the product list as it runs: the same rows as the
// composed statement (which keeps the text the filter is written in), in a
// shape the engines plan well.
//
// - The types of a product (TIPI_PER_PR) are joined only to test a type:
//   the join multiplies the rows that "distinct" folds again. It goes; the
//   type condition becomes an exists on the product's types.
// - The uses (IMPIEGHI_PR) and their plant products are left joins, but a
//   condition of the filter drops every row without them when the use
//   tree's node, a bound of the interval, the use type or the crop-use
//   expiry is set: they are inner joins then, and with the node the plant
//   products come first, so the engine starts from the node's few plant
//   products instead of every product.
// - With an adversity the doses (DOSI) are an inner join for the same
//   reason, and the engine starts from them.
#include <QStringList>

#include "products/ProductFilterComposer.h"

QStringList ProductListRunStatement(const ProductFilterResult &result,
                                    const ProductFilterState &state);
