#pragma once
// Texts and small rules of the client's frame.
#include <QDate>
#include <QString>
#include <QStringList>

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
// "disciplinari" of the local archive folder, else the publisher's page
// "/disciplinari-di-produzione-integrata".
QString DisciplineDocumentsTarget(int archiviConsulta, const QString &pathArchivi,
                                  const QString &publisherSite);

// The archive folder with a trailing path separator ("\" kept when the
// folder is written that way, "/" otherwise).
QString WithTrailingSeparator(const QString &folder);

// The tutorial of an archive page on the product web site
// ("/downloads/TUTORIALSA.pdf" for tsSostanzeAttive, ...); empty for any
// other page.
QString TutorialAddress(const QString &pageName, const QString &productSite);
