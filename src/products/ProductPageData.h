#pragma once
// The data side of the page "Prodotti commerciali": the product list qPr,
// the dose list qPrDosi, the use tree TmpTvPr and the working state that a
// filter run leaves behind (selected adversity, group-by-mixture flag,
// product code list, report filter lines, status text).
//
// The filter panel reads its controls into a ProductFilterState and calls
// ApplyFilter; the list, sheet and dose grids and the reports read the
// queries and the state from here.
#include <QObject>
#include <QStringList>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "products/ProductFilterComposer.h"

class ProductPageData : public QObject {
  Q_OBJECT
 public:
  explicit ProductPageData(const QString &connectionName = SqlQuery::defaultConnectionName(),
                           QObject *parent = nullptr);

  SqlQuery qPr;
  SqlQuery qPrDosi;
  MemTable TmpTvPr;

  // COD_AVVERSITA of the adversity chosen in edAvversita (empty when none);
  // the discipline page sets it too before applying the filter.
  QString SelectedAdversityCode;

  // The outcome of one run of "Applica Filtro".
  enum class ApplyOutcome {
    NoFilter,  // no control filled: "Selezionare almeno un filtro." (the lists keep their rows)
    Applied,   // qPr opened (and qPrDosi when the dose display is on)
  };

  // Composes and opens the product list for the state (the selected
  // adversity is taken from SelectedAdversityCode); with the dose display
  // on, collects the listed product codes and opens the dose list, else
  // closes it. The statement of qPr is saved to a file when the flag is set
  // (which clears it). Database errors reach the caller with the queries
  // closed.
  ApplyOutcome ApplyFilter(ProductFilterState state, bool &saveQueryFlag);
  // Closes the lists and clears the selected adversity and the run's state.
  void ResetFilter();
  // Rebuilds the use tree from the archive (the first node becomes current).
  void RefreshUseTree();

  // The last run.
  const ProductFilterResult &LastResult() const { return last_; }
  QStringList ReportFilterLines() const { return last_.filter.ReportLines(); }
  QString StatusText() const { return statusText_; }
  bool GroupByMixture() const { return groupByMixture_; }
  QString ProductCodeList() const { return productCodes_; }

 signals:
  // After every run: the columns to show or hide (also when there was no
  // filter), and whether the lists were reopened.
  void filterApplied(const ProductFilterResult &result, bool opened);
  void filterReset();

 private:
  ProductFilterComposer composer_;
  ProductFilterResult last_;
  QString statusText_;
  QString productCodes_;
  bool groupByMixture_ = false;
};
