#include "substances/SubstanceDocuments.h"

#include <QFileInfo>
#include <QUrl>

#include "Common/VEKUtils.h"
#include "archives/ArchiveFolders.h"

QString RegulationDocumentName(const QString &substanceName) {
  QString name = substanceName;
  name.replace(QLatin1Char(' '), QLatin1Char('_'));
  return name;
}

DocumentTarget RegulationDocumentTarget(const QString &substanceName,
                                        const DocumentSource &source) {
  const QString fileName = RegulationDocumentName(substanceName) + QStringLiteral(".pdf");
  if (!source.offline())
    return {PublisherDocumentAddress(source.publisherSite, RemoteCataloguesFolder(), fileName),
            QString()};
  const QString missing = QStringLiteral("Decreti non disponibile.");
  if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
    return {QString(), missing};
  const QString path = LocalArchiveFolder(source.pathArchivi, CataloguesFolderName()) + fileName;
  if (!QFileInfo(path).isFile()) return {QString(), missing};
  return {path, QString()};
}

QString EuPesticidesPage(const QString &euCode, const QString &site) {
  const QString code = euCode.trimmed();
  if (code.isEmpty()) return {};
  QString address = site.trimmed();
  while (address.endsWith(QLatin1Char('/'))) address.chop(1);
  return address +
         QStringLiteral(
             "/food/plant/pesticides/eu-pesticides-database/start/screen/active-substances/"
             "details/") +
         QString::fromLatin1(QUrl::toPercentEncoding(code));
}

QString NoEuCodeText() {
  return QStringLiteral("Codice UE non disponibile");
}
