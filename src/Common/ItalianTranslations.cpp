#include "Common/ItalianTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator *InstallItalianTranslations(QCoreApplication &app) {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  // Owned by the application: it lives as long as the texts it gives.
  auto *translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Italian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}
