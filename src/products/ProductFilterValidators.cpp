/*
 * Both checks hand their own earliest date to one helper, which builds the refusal text from that
 * same date.
 */
#include "products/ProductFilterValidators.h"

#include "Common/VEKUtils.h"

namespace {

QString minimumDate(const QDate &date, const QDate &minimum) {
  // An unset date passes, and so does the minimum day itself.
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
