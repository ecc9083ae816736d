#pragma once
// The product filter as data: the state of the filter controls goes in; the
// statement of the product list qPr, its descriptions (status text), the
// report filter lines, the columns the lists show and the statement of the
// dose list qPrDosi come out.
//
// Values from the controls reach the statement only quoted with QuotedStr
// or parsed as numbers; a value that does not parse is refused with a
// VekError (the panel's validators refuse it earlier, at entry).
#include <QString>
#include <QStringList>

#include "Common/MemTable.h"
#include "data/PageFilter.h"
#include "products/ProductFilterState.h"

// The columns of the product and dose lists a run shows, by what they mean;
// the grid declarations (ProductListGrid.h) map them to their columns.
struct ProductListColumns {
  bool use = false;           // the tree node as use, and its use type (the tree is on)
  bool cropInterval = false;  // the crop's pre-harvest interval and use expiry (a crop node)
  bool adversity = false;     // the adversity of the label dose (an adversity is chosen)
  bool useExpiry = false;     // the crop-use expiry (its filter is set)
};

// The outcome of one product filter run.
struct ProductFilterResult {
  // Conditions, descriptions and report filter lines of the run (the
  // consultation-mode conditions as page conditions).
  PageFilter filter;
  // Select-list text that replaces "/*CAMPI_PV*/".
  QString useColumns;
  // Condition of the use tree node (empty when none).
  QString useCondition;
  // The list is grouped by its Miscela column (substances "in miscela").
  bool groupByMixture = false;
  ProductListColumns columns;
  // The statement of qPr; empty when no control was filled.
  QStringList statement;

  bool hasFilter() const { return filter.hasConditions(); }
  QString statusText() const { return filter.statusText(); }
};

class ProductFilterComposer {
 public:
  // Base statements of qPr and qPrDosi (default: the design-time texts).
  ProductFilterComposer();
  ProductFilterComposer(QStringList listBase, QStringList doseBase);

  // The whole product filter run, without opening anything.
  ProductFilterResult compose(const ProductFilterState &state) const;

  // The dose statement for the listed products (productCodes: quoted codes
  // joined with ","); empty when there are no codes.
  QStringList doseStatement(const ProductFilterState &state, const QString &productCodes) const;

 private:
  QStringList listBase_;
  QStringList doseBase_;
};

// The distinct COD_PRODOTTO values of a list, each quoted, joined with ","
// in list order. The cursor of the list does not move.
QString CollectProductCodes(const MemTable &productList);
