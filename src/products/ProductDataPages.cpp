#include "products/ProductDataPages.h"

#include "Common/VEKUtils.h"
#include "products/ProductPageData.h"

ProductDataPages::ProductDataPages(ProductPageData &data, ProductListContext context,
                                   QObject *parent)
    : QObject(parent),
      data_(data),
      calc_(data.qPr, data.qPrDosi, data.qPr.connectionName(), context),
      sheet_(data.qPr.connectionName(), context.pictograms, context.hPhrases) {
  // While the sheet shows it follows the current product of the list, also
  // when a filter run reloads or closes the list.
  connect(&data_.qPr, &MemTable::currentChanged, this, &ProductDataPages::followList);
  connect(&data_.qPr, &MemTable::dataReset, this, &ProductDataPages::followList);
}

MemTable &ProductDataPages::qPr() {
  return data_.qPr;
}

MemTable &ProductDataPages::qPrDosi() {
  return data_.qPrDosi;
}

QString ProductDataPages::currentProduct(const MemTable &list) {
  const int record = list.currentRecord();
  if (!list.isOpen() || record < 0) return QString();
  return list.recordValue(record, QStringLiteral("COD_PRODOTTO")).toString();
}

bool ProductDataPages::locateProduct(MemTable &list, const QString &productCode) {
  if (!list.isOpen() || IsBlank(productCode)) return false;
  return list.locate(QStringLiteral("COD_PRODOTTO"), productCode, true);
}

void ProductDataPages::followList() {
  if (sheet_.isActive()) sheet_.showKey(currentProduct(data_.qPr));
}

void ProductDataPages::listPageShown(bool doseView) {
  Q_UNUSED(doseView);
  sheet_.setActive(false);
}

void ProductDataPages::sheetPageShown(int consultationMode) {
  if (!data_.qPr.isOpen() || data_.qPr.isEmpty()) return;
  // The summary statement for the mode first, so each query opens once.
  sheet_.refresh(consultationMode);
  sheet_.setActive(true, currentProduct(data_.qPr));
}

void ProductDataPages::dosePageShown(bool doseView) {
  if (doseView && data_.qPr.isOpen()) locateProduct(data_.qPrDosi, currentProduct(data_.qPr));
}

void ProductDataPages::dosePageLeft(bool doseView) {
  if (doseView) locateProduct(data_.qPr, currentProduct(data_.qPrDosi));
}

QString ProductDataPages::actionProduct(bool dosePage) const {
  if (dosePage && data_.qPrDosi.isOpen() && data_.qPrDosi.currentRecord() >= 0)
    return currentProduct(data_.qPrDosi);
  return currentProduct(data_.qPr);
}

QString ProductDataPages::adversityName(bool dosePage) const {
  const MemTable &list = dosePage ? data_.qPrDosi : data_.qPr;
  const int record = list.currentRecord();
  if (!list.isOpen() || record < 0 || list.fieldIndex(QStringLiteral("NOME_ITA")) < 0)
    return QString();
  return list.recordValue(record, QStringLiteral("NOME_ITA")).toString();
}
