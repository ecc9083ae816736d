#include "products/ProductFilterValidators.h"

#include "Common/VEKUtils.h"

QString ValidateIntervalDays(const QString &text) {
  if (IsBlank(text)) return {};
  if (IsNumber(text) && text.trimmed().toDouble() >= 0) return {};
  return QStringLiteral("Inserire un valore numerico positivo.");
}

namespace {

QString minimumDate(const QDate &date, const QDate &minimum) {
  if (!date.isValid() || date >= minimum) return {};
  return QStringLiteral("Data minima ") + minimum.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

QString ValidateProductExpiryFrom(const QDate &date) {
  return minimumDate(date, QDate(2009, 9, 1));
}

QString ValidateCropExpiryFrom(const QDate &date) {
  return minimumDate(date, QDate(2018, 1, 1));
}
