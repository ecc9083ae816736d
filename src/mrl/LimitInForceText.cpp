/*
 * Writes a stored limit as text with its unit.
 */
#include "mrl/LimitInForceText.h"

#include "Common/NumberText.h"

QString LimitInForceText(const QVariant &limit) {
  bool number = false;
  const double value = limit.toDouble(&number);
  // A null of a numeric type converts to 0 without an error, so it is tested apart; a stored 0
  // still gives a text.
  if (limit.isNull() || !number) return QString();
  return GeneralNumberText(value) + QLatin1Char(' ') + QLatin1String(kLimitUnit);
}
