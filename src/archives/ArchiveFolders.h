#pragma once
// Where the publisher's documents live, online and in the local copy.
//
// The local copy has one folder per archive under the archive folder of the
// options (PathArchivi): the download writes there and the openers read
// there, under the very names given here (file names are case-sensitive,
// so there is exactly one spelling for both).
#include <QString>
#include <array>

// The archive folder a new installation starts with: "VEKData/" in the
// user's home folder.
QString DefaultArchiveRoot();

// The archive folder of the options: the text of PathArchivi, or the
// default one when that is blank.
QString ArchiveRoot(const QString &pathArchivi);

// The folder with a trailing path separator ("\" kept when the folder is
// written that way, "/" otherwise); an empty folder stays empty.
QString WithTrailingSeparator(const QString &folder);

// The local folders, relative to the archive folder.
QString CataloguesFolderName();     // "cataloghi"
QString RuleDocumentsFolderName();  // "disciplinari"
QString LabelsFolderName();         // "etichette"

// The archive folder of the options (ArchiveRoot, with its separator)
// followed by the folder name and "/":
// "/home/anna/VEKData" + "etichette" → "/home/anna/VEKData/etichette/".
QString LocalArchiveFolder(const QString &pathArchivi, const QString &folderName);

// The remote folders on the publisher's servers (FTP and web alike).
QString RemoteCataloguesFolder();     // "/vek-archivi/cataloghi/"
QString RemoteRuleDocumentsFolder();  // "/vek-archivi/disciplinari/"
QString RemoteLabelsFolder();         // "/vek-archivi/etichette/": every edition
QString RemoteLatestLabelsFolder();   // "/vek-archivi/etichette1/": latest editions only

// One archive the update copies: the row caption of the update window, the
// remote folder it lists and the local folder it writes.
struct ArchiveDownload {
  QString caption;
  QString remoteFolder;
  QString localFolderName;
};

// The archives in the order the update copies them: catalogues, regional
// production rules, labels (the latest edition of each).
const std::array<ArchiveDownload, 3> &ArchiveDownloads();
