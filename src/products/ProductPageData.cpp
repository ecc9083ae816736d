#include "products/ProductPageData.h"

#include "Common/VEKUtils.h"
#include "data/PageFilter.h"
#include "products/UseTree.h"

ProductPageData::ProductPageData(const QString &connectionName, QObject *parent)
    : QObject(parent),
      qPr(QStringLiteral("qPr"), this, connectionName),
      qPrDosi(QStringLiteral("qPrDosi"), this, connectionName),
      TmpTvPr(QStringLiteral("TmpTvPr"), this) {
  qPr.setReadOnly(true);
  qPrDosi.setReadOnly(true);
  PrepareUseTreeTable(TmpTvPr);
}

ProductPageData::ApplyOutcome ProductPageData::ApplyFilter(ProductFilterState state,
                                                           bool &saveQueryFlag) {
  state.selectedAdversityCode = SelectedAdversityCode;
  productCodes_.clear();
  ProductFilterResult result = composer_.Compose(state);
  // The mixture grouping is switched off before the substances are read,
  // whatever the run then does.
  groupByMixture_ = false;
  if (!result.HasFilter()) {
    emit filterApplied(result, false);
    return ApplyOutcome::NoFilter;
  }
  last_ = result;
  statusText_ = result.StatusText();
  groupByMixture_ = result.groupByMixture;
  try {
    OpenFilteredQuery(qPr, result.statement, QStringLiteral("Prodotti"), saveQueryFlag);
    qPrDosi.close();
    if (state.cbRicercaDosi) {
      productCodes_ = CollectProductCodes(qPr);
      const QStringList doses = composer_.DoseStatement(state, productCodes_);
      if (!doses.isEmpty()) {
        qPrDosi.setSql(doses);
        qPrDosi.open();
      }
    }
  } catch (...) {
    qPrDosi.close();
    emit filterApplied(result, false);
    throw;
  }
  emit filterApplied(result, true);
  return ApplyOutcome::Applied;
}

void ProductPageData::ResetFilter() {
  qPr.close();
  qPrDosi.close();
  SelectedAdversityCode.clear();
  statusText_.clear();
  productCodes_.clear();
  groupByMixture_ = false;
  emit filterReset();
}

void ProductPageData::RefreshUseTree() {
  ::RefreshUseTree(TmpTvPr, qPr.connectionName());
}
