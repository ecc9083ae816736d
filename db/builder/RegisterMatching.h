#pragma once
// How the register's names meet the archive's: without regard to case,
// accents or spacing, and, for substances, with or without a bracketed
// part ("SULPHUR (ZOLFO)" is the archive's "sulphur", whose Italian name
// "Zolfo" is the bracketed part).
#include <QHash>
#include <QString>
#include <QStringList>

// The name in lower case, accents removed, runs of blanks made one.
QString MatchKey(const QString &name);
// The same with every bracketed part that follows a blank or a '/' left out
// ("PARAFFIN OIL/(CAS 64742-46-7)" gives "paraffin oil"); a bracket at the
// start of a name belongs to it ("(E,E)-8,10-dodecadien-1-ol").
QString MatchKeyWithoutBrackets(const QString &name);
// The name as written without those bracketed parts ("SULPHUR").
QString IsoNameOf(const QString &name);
// The contents of those bracketed parts ("ZOLFO").
QStringList BracketedParts(const QString &name);

// Names of the archive and the code each stands for. A lookup tries the
// whole name, then the name without its bracketed parts, then each
// bracketed part; among equal names the first one added wins.
class NameIndex {
 public:
  void add(const QString &name, const QString &code);
  // Empty when no name matches.
  QString find(const QString &name) const;

 private:
  QHash<QString, QString> whole_;
  QHash<QString, QString> stripped_;
};
