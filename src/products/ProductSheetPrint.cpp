#include "products/ProductSheetPrint.h"

#include <QSet>

ProductSheetTables SheetTablesOf(ProductSheet &sheet) {
  return {&sheet.qPrDati, &sheet.qAziende, &sheet.qComposizione, &sheet.qRiepilogoImpPR};
}

ProductSheetPrintWalk::ProductSheetPrintWalk(const MemTable &list, const ProductSheet &shown,
                                             const QString &connectionName,
                                             ProductSheet::CodeList pictograms,
                                             ProductSheet::CodeList hPhrases)
    : sheet_(connectionName, std::move(pictograms), std::move(hPhrases)) {
  sheet_.qRiepilogoImpPR.setSql(shown.qRiepilogoImpPR.sql());
  // A list filtered by use holds a product once per use: one sheet each.
  const int field = list.fieldIndex(QStringLiteral("COD_PRODOTTO"));
  QSet<QString> seen;
  if (list.isOpen() && field >= 0)
    for (int r = 0; r < list.recordCount(); ++r) {
      const QString code = list.recordValue(r, field).toString();
      if (!seen.contains(code)) {
        seen.insert(code);
        codes_ << code;
      }
    }
}

ProductSheetTables ProductSheetPrintWalk::product(int index) {
  sheet_.setActive(true, codes_.at(index));
  return SheetTablesOf(sheet_);
}
