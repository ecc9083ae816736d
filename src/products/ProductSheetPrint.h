#pragma once
// The product sheets the report module prints: the sheet shown on the page,
// and a walk over the listed products that reads each one's sheet through a
// sheet of its own, so the list keeps its row and the page's sheet its
// product while (and after) the sheets print, whatever happens.
#include <QStringList>

#include "products/ProductSheet.h"
#include "reports/ProductSheetPrint.h"

class MemTable;

// The record and the three detail lists of a sheet.
ProductSheetTables SheetTablesOf(ProductSheet &sheet);

class ProductSheetPrintWalk : public ProductSheetWalk {
 public:
  // list: the product list (each product once, in list order); shown: the
  // page's sheet, whose statement of the uses (consultation mode) is used.
  ProductSheetPrintWalk(const MemTable &list, const ProductSheet &shown,
                        const QString &connectionName, ProductSheet::CodeList pictograms = {},
                        ProductSheet::CodeList hPhrases = {});
  int productCount() const override { return int(codes_.size()); }
  ProductSheetTables product(int index) override;

 private:
  QStringList codes_;
  ProductSheet sheet_;
};
