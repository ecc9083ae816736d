#pragma once
// Texts and small rules of the client's frame.
#include <QDate>
#include <QString>
#include <QStringList>

#include "archives/ArchiveFolders.h"

// The application title.
QString ApplicationTitle();
// The main window's caption: "VEK banca dati agrofarmaci e fertilizzanti",
// " - versione 2.9.9 - " and the archive date in the short date format
// (nothing after the version when the date is unknown).
QString MainWindowCaption(const QDate &archiveDate);

// The product registration number given as the first program argument
// (arguments without the program name): the argument, trimmed, when it is a
// non-zero integer; empty otherwise ("0", "abc", blank or none).
QString RegistrationNumberArgument(const QStringList &arguments);

// Where "Link Disciplinari" leads: with offline consultation (1) the folder
// "disciplinari" of the local archive folder (the folder the archive update
// writes), else the publisher's page "/disciplinari-di-produzione-integrata".
QString DisciplineDocumentsTarget(int archiviConsulta, const QString &pathArchivi,
                                  const QString &publisherSite);

// The user manual of "Consulta il manuale d'uso": with offline
// consultation (1) "ManualeVEK.pdf" in the folder "cataloghi" of the local
// archive folder, else "/vek-archivi/cataloghi/ManualeVEK.pdf" on the
// product web site.
QString ManualTarget(int archiviConsulta, const QString &pathArchivi, const QString &productSite);

// The height of each of the three lower panels of the information page: a
// quarter of the window height less 160 pixels ((height - 160) / 4), never
// below 0.
int InfoPanelHeight(int windowHeight);

// The tutorial of an archive page on the product web site
// ("/downloads/TUTORIALSA.pdf" for tsSostanzeAttive, ...); empty for any
// other page.
QString TutorialAddress(const QString &pageName, const QString &productSite);
