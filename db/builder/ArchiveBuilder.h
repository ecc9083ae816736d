#pragma once
// Builds the archive file "rodavu.bak": a fresh SQLite database made from
// the schema, the hand-written demo sources and the generated rows, with the
// stored-encoded columns encoded, statistics gathered and integrity checked,
// written under a temporary name and renamed into place.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>

struct ArchiveOptions {
  QString schemaPath;  // db/schema.sql
  QString sourcesDir;  // db/demo
  QString configPath;  // vekinstall.conf (codec alphabet, archive server)
  QString outputPath;  // rodavu.bak
  bool scale = false;  // full-size archive for benchmarks
  uint64_t seed = 0;   // seed of the generated rows
  int products = 0;    // generated products; 0 = the default of the mode
  bool quiet = false;
};

// A value that the codec stores other than its source has it: characters
// outside the codec's alphabet are stored as blanks (that rule stays), and a
// name that reads back otherwise must not pass unnoticed.
struct CodecChange {
  QString table;
  QString key;  // "CODICE=SA0068"
  QString column;
  QString original;  // as in the source
  QString stored;    // as it reads back from the archive
};

// Row counts and timing of a build, for the report of the program.
struct ArchiveReport {
  QString outputPath;
  qint64 bytes = 0;
  qint64 milliseconds = 0;
  QList<QPair<QString, qint64>> rowCounts;  // table name, rows
  QList<CodecChange> codecChanges;          // in table and key order
};

// The lines that list the codec's changes, one per value (table, key,
// column, original and stored text), and a last line with their count.
QStringList CodecChangeLines(const QList<CodecChange> &changes);

class SqliteDb;

// Every reference between tables of the archive resolved (of the rows of the
// given tables only, when some are named); VekError listing the broken ones.
void CheckArchiveReferences(SqliteDb &db, const QStringList &tables = {});

// Builds the archive; VekError on any failure (the output file is then left
// as it was).
ArchiveReport BuildArchive(const ArchiveOptions &options);
