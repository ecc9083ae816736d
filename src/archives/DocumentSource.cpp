/*
 * Turns site names and stored text into addresses ready to open, giving an empty string for text
 * that is not a web address.
 */
#include "archives/DocumentSource.h"

#include <QUrl>

QString PublisherDocumentAddress(const QString &publisherSite, const QString &remoteFolder,
                                 const QString &fileName) {
  QString site = publisherSite.trimmed();
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  // Parentheses are exempt from the encoding, so "1 (2).pdf" becomes "1%20(2).pdf".
  return site + remoteFolder + QString::fromLatin1(QUrl::toPercentEncoding(fileName, "()"));
}

QString WebAddressToOpen(const QString &text) {
  QString address = text.trimmed();
  if (address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
    address.prepend(QStringLiteral("https://"));
  const QUrl url(address);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return QString();
  return url.toString(QUrl::FullyEncoded);
}
