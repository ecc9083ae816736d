/*
 * Builds the folder paths of the document archives as text, without creating or checking them.
 * LocalArchiveFolder first resolves a blank root and then joins the parts with separators, while
 * the remote paths are fixed and absolute. ArchiveDownloads ties both sides together by pairing
 * each remote folder with the local name its files go to.
 */
#include "archives/ArchiveFolders.h"

#include <QDir>

QString DefaultArchiveRoot() {
  return WithTrailingSeparator(QDir::homePath()) + QStringLiteral("VEKData/");
}

// Text made only of spaces counts as blank, but any other text comes back as it was typed, outer
// spaces included.
QString ArchiveRoot(const QString &pathArchivi) {
  return pathArchivi.trimmed().isEmpty() ? DefaultArchiveRoot() : pathArchivi;
}

QString WithTrailingSeparator(const QString &folder) {
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
    return folder;
  return folder + (folder.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/'));
}

QString CataloguesFolderName() {
  return QStringLiteral("cataloghi");
}

QString RuleDocumentsFolderName() {
  return QStringLiteral("disciplinari");
}

QString LabelsFolderName() {
  return QStringLiteral("etichette");
}

QString LocalArchiveFolder(const QString &pathArchivi, const QString &folderName) {
  return WithTrailingSeparator(ArchiveRoot(pathArchivi)) + folderName + QLatin1Char('/');
}

QString RemoteCataloguesFolder() {
  return QStringLiteral("/vek-archivi/cataloghi/");
}

QString RemoteRuleDocumentsFolder() {
  return QStringLiteral("/vek-archivi/disciplinari/");
}

QString RemoteLabelsFolder() {
  return QStringLiteral("/vek-archivi/etichette/");
}

QString RemoteLatestLabelsFolder() {
  return QStringLiteral("/vek-archivi/etichette1/");
}

const std::array<ArchiveDownload, 3> &ArchiveDownloads() {
  // Built once, on the first call, so the returned reference stays valid. The labels come from
  // "etichette1" but are stored under "etichette".
  static const std::array<ArchiveDownload, 3> downloads = {{
      {QStringLiteral("Cataloghi:"), RemoteCataloguesFolder(), CataloguesFolderName()},
      {QStringLiteral("Disciplinari:"), RemoteRuleDocumentsFolder(), RuleDocumentsFolderName()},
      {QStringLiteral("Etichette:"), RemoteLatestLabelsFolder(), LabelsFolderName()},
  }};
  return downloads;
}
