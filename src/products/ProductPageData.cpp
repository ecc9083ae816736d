#include "products/ProductPageData.h"

#include "Common/VEKUtils.h"
#include "data/UseTree.h"
#include "products/ProductListShape.h"

ProductPageData::ProductPageData(const QString &connectionName, QObject *parent)
    : ArchivePageData(qPr, {.queryName = QStringLiteral("Prodotti")}, parent),
      qPr(QStringLiteral("qPr"), this, connectionName),
      qPrDosi(QStringLiteral("qPrDosi"), this, connectionName),
      TmpTvPr(QStringLiteral("TmpTvPr"), this) {
  qPr.setReadOnly(true);
  qPrDosi.setReadOnly(true);
  PrepareUseTreeTable(TmpTvPr);
}

FilterRunOutcome ProductPageData::applyFilter(ProductFilterState state, bool &saveQueryFlag) {
  state.selectedAdversityCode = SelectedAdversityCode;
  productCodes_.clear();
  ProductFilterResult result = composer_.compose(state);
  // The mixture grouping is switched off before the substances are read,
  // whatever the run then does.
  groupByMixture_ = false;
  if (result.hasFilter()) {
    last_ = result;
    groupByMixture_ = result.groupByMixture;
  }
  FilterRunOutcome outcome = FilterRunOutcome::NoFilter;
  try {
    outcome = run().run(
        result.filter, ProductListRunStatement(result, state), saveQueryFlag,
        [&] {
          qPrDosi.close();
          if (!state.cbRicercaDosi) return;
          productCodes_ = CollectProductCodes(qPr);
          const QStringList doses = composer_.doseStatement(state, productCodes_);
          if (doses.isEmpty()) return;
          qPrDosi.setSql(doses);
          // The doses show on their own page: they are read after the
          // product list shows (at once when something needs them).
          qPrDosi.setReadLaterOfNextOpen();
          qPrDosi.open();
        },
        result.statement);
  } catch (...) {
    qPrDosi.close();
    emit filterApplied(result, false);
    throw;
  }
  emit filterApplied(result, outcome == FilterRunOutcome::Applied);
  return outcome;
}

void ProductPageData::resetFilter() {
  qPrDosi.close();
  SelectedAdversityCode.clear();
  productCodes_.clear();
  groupByMixture_ = false;
  ArchivePageData::resetFilter();
}

void ProductPageData::refreshUseTree() {
  RefreshUseTree(TmpTvPr, qPr.connectionName());
}
