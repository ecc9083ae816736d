#pragma once
// The product filter as data: the state of the filter controls goes in; the
// statement of the product list qPr, its descriptions (status text), the
// report filter lines, the columns the list shows and the statement of the
// dose list qPrDosi come out.
//
// Values from the controls reach the statement only quoted with QuotedStr
// or parsed as numbers; a value that does not parse is refused with a
// VekError (the panel's validators refuse it earlier, at entry).
#include <QMap>
#include <QString>
#include <QStringList>

#include "Common/MemTable.h"
#include "data/PageFilter.h"
#include "products/ProductFilterState.h"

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
  // Grid columns (object names such as "dbGridPrCARENZA") shown or hidden
  // by this run; columns not named keep their state.
  QMap<QString, bool> columnVisibility;
  // The statement of qPr; empty when no control was filled.
  QStringList statement;

  bool HasFilter() const { return filter.HasConditions(); }
  QString StatusText() const { return filter.StatusText(); }
};

class ProductFilterComposer {
 public:
  // Base statements of qPr and qPrDosi (default: the design-time texts).
  ProductFilterComposer();
  ProductFilterComposer(QStringList listBase, QStringList doseBase);

  // The whole product filter run, without opening anything.
  ProductFilterResult Compose(const ProductFilterState &state) const;

  // The dose statement for the listed products (productCodes: quoted codes
  // joined with ","); empty when there are no codes.
  QStringList DoseStatement(const ProductFilterState &state, const QString &productCodes) const;

 private:
  QStringList listBase_;
  QStringList doseBase_;
};

// The distinct COD_PRODOTTO values of a list, each quoted, joined with ","
// in list order. The cursor of the list does not move.
QString CollectProductCodes(const MemTable &productList);

// A list of codes as the multi-selection dialog writes it ('A','B'), each
// code re-quoted with QuotedStr, joined with "," (blanks and empty items
// dropped), so that nothing but quoted codes reaches an SQL in-list.
QString QuotedCodeList(const QString &codes);

// "dbo.GET_LISTA_PV_PADRE" condition on a column: "<column> in (select
// ID_PV from dbo.GET_LISTA_PV_PADRE(<id>))".
QString PlantProductAncestorsCondition(const QString &column, int plantProductId);
