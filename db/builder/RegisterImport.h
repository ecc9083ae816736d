#pragma once
// Brings an archive up to the public register of plant-protection products
// (vekdbbuild --import-register FILE --into ARCHIVE).
//
// Each register row meets the archive's product of the same registration
// number. An existing product takes the register's name, holder,
// formulation, composition, categories, non-professional flags and state;
// its uses, doses and everything else the register does not carry stay. A
// product the archive lacks is added, marked as coming from the register,
// without uses. Holders, formulations and substances are found by name and
// added when missing.
//
// The archive is changed as the builder writes it: a copy under a temporary
// name takes the whole import in one transaction, is checked (references,
// value ranges, integrity) and renamed over the archive. A failure leaves
// the archive as it was; an import that changes nothing leaves it
// untouched too and says so.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "ArchiveBuilder.h"

struct RegisterImportOptions {
  QString registerPath;  // PROD_FTS_6_YYYYMMDD.csv
  QString archivePath;   // the archive file to bring up to date
  QString configPath;    // vekinstall.conf (codec alphabet)
};

// What an import did, for the report.
struct RegisterImportReport {
  QString registerFile;  // file name
  QDate registerDate;
  bool dateFromName = true;
  QString archivePath;
  QString reportPath;  // the text report written beside the archive
  bool changed = false;
  int rowsRead = 0;  // rows of the file, skipped ones included
  int updated = 0;   // existing products the register changed
  int unchanged = 0;

  QStringList added;         // products added
  QStringList stateChanges;  // newly revoked, expired, suspended, re-authorised
  QStringList nameChanges;
  QStringList holderChanges;
  QStringList otherChanges;  // composition, formulation, categories, flags
  QStringList substancesAdded;
  QStringList companiesAdded;
  QStringList formulationsAdded;
  QStringList unconverted;    // contents kept as text
  QStringList unknownNames;   // categories and states the archive has no code for
  QStringList skipped;        // rows left out, with file, line, column and reason
  QStringList notInRegister;  // archive products the register lacks (left alone)
  QList<CodecChange> codecChanges;
  qint64 milliseconds = 0;
};

// Imports the register; VekError when the file cannot be used or the
// archive cannot be written (the archive is then left as it was). The
// report is also written beside the archive.
RegisterImportReport ImportRegister(const RegisterImportOptions &options);

// The report as text lines: the sections that have entries, then the
// counts (or the line that says nothing changed).
QStringList RegisterReportLines(const RegisterImportReport &report);
// Only the closing lines: what changed, in counts.
QStringList RegisterSummaryLines(const RegisterImportReport &report);
