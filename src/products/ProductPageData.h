#pragma once
// The data side of the page "Prodotti commerciali": the product list qPr,
// the dose list qPrDosi, the use tree TmpTvPr and the working state that a
// filter run leaves behind (selected adversity, group-by-mixture flag,
// product code list, report filter lines, status text).
//
// The filter panel reads its controls into a ProductFilterState and calls
// applyFilter; the list, sheet and dose grids and the reports read the
// queries and the state from here.
#include <QStringList>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "data/ArchivePageData.h"
#include "products/ProductFilterComposer.h"

class ProductPageData : public ArchivePageData {
  Q_OBJECT
 public:
  // The queries run on the named connection.
  explicit ProductPageData(const QString &connectionName, QObject *parent = nullptr);

  SqlQuery qPr;
  SqlQuery qPrDosi;
  MemTable TmpTvPr;

  // COD_AVVERSITA of the adversity chosen in edAvversita (empty when none);
  // the discipline page sets it too before applying the filter.
  QString SelectedAdversityCode;

  // Composes and opens the product list for the state (the selected
  // adversity is taken from SelectedAdversityCode); with the dose display
  // on, collects the listed product codes and opens the dose list, else
  // closes it. An empty filter is refused (NoFilter: the lists keep their
  // rows). Database errors reach the caller with the queries closed.
  FilterRunOutcome applyFilter(ProductFilterState state, bool &saveQueryFlag);
  // Closes the lists and clears the selected adversity and the run's state.
  void resetFilter() override;
  // Rebuilds the use tree from the archive (the first node becomes current).
  void refreshUseTree();

  // The last run.
  const ProductFilterResult &lastResult() const { return last_; }
  bool groupByMixture() const { return groupByMixture_; }
  QString productCodeList() const { return productCodes_; }

 signals:
  // After every run: the columns to show or hide (also when there was no
  // filter), and whether the lists were reopened.
  void filterApplied(const ProductFilterResult &result, bool opened);

 private:
  ProductFilterComposer composer_;
  ProductFilterResult last_;
  QString productCodes_;
  bool groupByMixture_ = false;
};
