#include "app/FrameTexts.h"

#include <algorithm>

#include "Common/VEKUtils.h"

QString ApplicationTitle() {
  return QStringLiteral("VEK banca dati agrofarmaci");
}

QString MainWindowCaption(const QDate &archiveDate) {
  QString caption = QStringLiteral("VEK banca dati agrofarmaci e fertilizzanti") +
                    QStringLiteral(" - versione 2.9.9 - ");
  if (archiveDate.isValid()) caption += DateText(archiveDate);
  return caption;
}

QString RegistrationNumberArgument(const QStringList &arguments) {
  if (arguments.isEmpty() || IsBlank(arguments.first())) return QString();
  const QString argument = arguments.first().trimmed();
  bool ok = false;
  const int number = argument.toInt(&ok);
  return ok && number != 0 ? argument : QString();
}

namespace {
QString siteAddress(QString site) {
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  return site;
}
}  // namespace

QString DisciplineDocumentsTarget(int archiviConsulta, const QString &pathArchivi,
                                  const QString &publisherSite) {
  if (archiviConsulta == 1)
    return WithTrailingSeparator(ArchiveRoot(pathArchivi)) + RuleDocumentsFolderName();
  return siteAddress(publisherSite) + QStringLiteral("/disciplinari-di-produzione-integrata");
}

QString ManualTarget(int archiviConsulta, const QString &pathArchivi, const QString &productSite) {
  const QString manual = QStringLiteral("ManualeVEK.pdf");
  if (archiviConsulta == 1) return LocalArchiveFolder(pathArchivi, CataloguesFolderName()) + manual;
  return siteAddress(productSite) + RemoteCataloguesFolder() + manual;
}

int InfoPanelHeight(int windowHeight) {
  return std::max(0, (windowHeight - 160) / 4);
}

QString TutorialAddress(const QString &pageName, const QString &productSite) {
  static const QList<QPair<QString, QString>> tutorials = {
      {"tsSostanzeAttive", "/downloads/TUTORIALSA.pdf"},
      {"tsProdotti", "/downloads/TUTORIALPRODOTTI.pdf"},
      {"tsLmr", "/downloads/TUTORIALLMR.pdf"},
      {"tsDisciplinari", "/downloads/TUTORIALDISCIPLINARI.pdf"},
      {"tsFertilizzanti", "/downloads/TUTORIALFERTILIZZANTI.pdf"}};
  for (const auto &[page, path] : tutorials)
    if (page == pageName) return siteAddress(productSite) + path;
  return QString();
}
