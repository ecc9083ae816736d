#include "products/EmergencyUses.h"

QString EmergencyUsesAddress(const QString &publisherSite, int year) {
  QString site = publisherSite.trimmed();
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  return site + QStringLiteral("/usi-emergenza-") +
         QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}
