/*
 * Builds the whole SQLite archive in one pass and puts it at its output path only when every check
 * has passed. BuildArchive creates a temporary database from the schema, loads the csv tables with
 * the substance facts in between, lets the generator add its rows, and encodes the stored names at
 * the end. The finished data then goes through the reference, value and consistency checks. The
 * steps share the one open database and depend on their order, since later rows point at earlier
 * ones and the encoding must see final plain text. A failure at any step inside that pass throws
 * and removes the temporary file.
 */
#include "ArchiveBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>
#include <filesystem>

#include "ArchiveGenerator.h"
#include "Common/IniFile.h"
#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "Common/VekError.h"
#include "ConsistencyChecks.h"
#include "CsvSource.h"
#include "PictogramImage.h"
#include "SqliteDb.h"
#include "SubstanceSource.h"
#include "TableLoader.h"
#include "ValueChecks.h"

namespace {

// Hand-written tables, loaded in this order (a later source may refer to
// rows of an earlier one through "COLUMN<TABLE.KEY" columns). The substance
// facts (sostanze.csv) are loaded between the two lists.
const QStringList kTablesBeforeSubstances = {
    QStringLiteral("TIPOLOGIE"),
    QStringLiteral("GRUPPICHIMICI"),
    QStringLiteral("GRUPPICHIMICI_PER_TIPOLOGIA"),
    QStringLiteral("GRUPPI_MOA"),
    QStringLiteral("MOA"),
    QStringLiteral("TIPI_COMP"),
    QStringLiteral("TIPI_AVV"),
    QStringLiteral("PRODOTTI_VEGETALI"),
    QStringLiteral("AVVERSITA"),
    QStringLiteral("AVVERSITA_PER_AVVERSITA"),
    QStringLiteral("AVV_PER_COLT"),
    QStringLiteral("GRUPPI_FORMULAZIONE"),
    QStringLiteral("FORMULAZIONE"),
    QStringLiteral("CLASSIFICAZIONE"),
    QStringLiteral("AUTORIZZAZIONI_STR"),
    QStringLiteral("PITTOGRAMMI"),
    QStringLiteral("FRASI_H"),
    QStringLiteral("SITI"),
    QStringLiteral("METODI_DIST"),
    QStringLiteral("STADI_AVV"),
    QStringLiteral("STADI_COLT"),
    QStringLiteral("DETTAGLIO_IMPIEGHI"),
    QStringLiteral("UM_DOSE"),
    QStringLiteral("AZIENDE"),
    QStringLiteral("NORMATIVA_LMR"),
    QStringLiteral("REGIONI"),
    QStringLiteral("TIPI_INT"),
    QStringLiteral("COLTURE_DISC"),
    QStringLiteral("AVVERSITA_PER_COLTURA"),
    QStringLiteral("GRUPPI_AVVERSITA_DISCIPLINARI"),
    QStringLiteral("GRUPPI_AVV_DISC_PER_AVV_COLT"),
    QStringLiteral("FERT_CLASSIFICAZIONE"),
    QStringLiteral("FERT_TIPO"),
    QStringLiteral("FERT_FABB"),
    QStringLiteral("FERT_NORM_RIF"),
    QStringLiteral("FERT_ALL"),
    QStringLiteral("FERT_MOD_APPL"),
    QStringLiteral("FERT_MATP"),
    QStringLiteral("FERT_TIT_RAGGR2"),
    QStringLiteral("FERT_TIT_RAGGR1"),
    QStringLiteral("FERT_TIT_VISIBILI"),
    QStringLiteral("FERT_TIT"),
    QStringLiteral("FERT_MESO"),
    QStringLiteral("FERT_MICRO"),
    QStringLiteral("PARAMETRI"),
    QStringLiteral("INFORMAZIONI"),
};
// Rows here may point at substances as well as at the first list: LMR.CODICE_PA needs
// PRINCIPI_ATTIVI, and DISC_N_MAX_TRATT_X_AVV needs AVVERSITA_PER_COLTURA. Order matters inside
// the list too, as GRUPPI_SA_DISCIPLINARI comes before the table that links its groups to
// substances.
const QStringList kTablesAfterSubstances = {
    QStringLiteral("LMR"),
    QStringLiteral("GRUPPI_SA_DISCIPLINARI"),
    QStringLiteral("GRUPPI_SA_DISC_PER_PRINC_ATT"),
    QStringLiteral("DISC_N_MAX_TRATT_X_SA"),
    QStringLiteral("DISC_N_MAX_TRATT_X_GRUPPO_SA"),
    QStringLiteral("DISC_N_MAX_TRATT_X_AVV"),
    QStringLiteral("DISC_N_MAX_TRATT_X_GRUPPO_AVV"),
    QStringLiteral("DISC_N_MAX_TRATT_X_GRUPPOCHIMICO"),
    QStringLiteral("DISC_N_MAX_TRATT_X_TIPOLOGIA"),
    QStringLiteral("DISC_DOSE_MAX"),
    QStringLiteral("DISC_SCADENZA_SA"),
};

// References that every row must satisfy: table, column, referenced table,
// referenced column. A broken reference in the sources fails the build.
struct Reference {
  // One column against one column; a reference over a composite key cannot be expressed. The four
  // names are pasted into SQL unquoted, so they must be plain identifiers of the schema.
  const char *table, *column, *refTable, *refColumn;
};
// The two column names often differ, so read the target with care: DISCIPLINARI.COD_AVVERSITA
// points at AVVERSITA_PER_COLTURA.COD_AVV_COLT, not at AVVERSITA. A table may refer to itself, as
// PRODOTTI_VEGETALI does through ID_PADRE; a root row passes with a null parent.
const Reference kReferences[] = {
    {"PRODOTTI_VEGETALI", "ID_PADRE", "PRODOTTI_VEGETALI", "ID_PV"},
    {"PRODOTTI_VEGETALI", "ID_PADRE_LMR", "PRODOTTI_VEGETALI", "ID_PV"},
    {"AVVERSITA", "COD_TIPO_AVV", "TIPI_AVV", "COD_TIPO_AVV"},
    {"AVVERSITA_PER_AVVERSITA", "COD_AVV_PADRE", "AVVERSITA", "COD_AVVERSITA"},
    {"AVVERSITA_PER_AVVERSITA", "COD_AVV_DETT", "AVVERSITA", "COD_AVVERSITA"},
    {"AVV_PER_COLT", "COD_AVVERSITA", "AVVERSITA", "COD_AVVERSITA"},
    {"AVV_PER_COLT", "ID_PV", "PRODOTTI_VEGETALI", "ID_PV"},
    {"GRUPPICHIMICI_PER_TIPOLOGIA", "COD_TIPO", "TIPOLOGIE", "COD_TIPO"},
    {"GRUPPICHIMICI_PER_TIPOLOGIA", "COD_GRUPPOCHIMICO", "GRUPPICHIMICI", "COD_GRUPPOCHIMICO"},
    {"FORMULAZIONE", "COD_GRUPPO_FRM", "GRUPPI_FORMULAZIONE", "COD_GRUPPO_FRM"},
    {"MOA", "COD_GRUPPO_MOA", "GRUPPI_MOA", "COD_GRUPPO_MOA"},
    {"TIPI_PER_PA", "COD_PA", "PRINCIPI_ATTIVI", "CODICE"},
    {"TIPI_PER_PA", "COD_TIPO", "TIPOLOGIE", "COD_TIPO"},
    {"GRUPPICHIMICI_PER_PA", "COD_PA", "PRINCIPI_ATTIVI", "CODICE"},
    {"GRUPPICHIMICI_PER_PA", "COD_GRUPPOCHIMICO", "GRUPPICHIMICI", "COD_GRUPPOCHIMICO"},
    {"MOA_PER_PRINC_ATT", "COD_PA", "PRINCIPI_ATTIVI", "CODICE"},
    {"MOA_PER_PRINC_ATT", "COD_MOA", "MOA", "COD_MOA"},
    {"TIPI_COMP_PER_PA", "COD_PA", "PRINCIPI_ATTIVI", "CODICE"},
    {"TIPI_COMP_PER_PA", "COD_TIPO_COMP", "TIPI_COMP", "COD_TIPO_COMP"},
    {"IMPIEGHI_PA", "CODICE_PA", "PRINCIPI_ATTIVI", "CODICE"},
    {"IMPIEGHI_PA", "ID_PV", "PRODOTTI_VEGETALI", "ID_PV"},
    {"PRODOTTI", "TITOLARE_REGISTRAZIONE", "AZIENDE", "COD_AZIENDA"},
    {"PRODOTTI", "COD_FORMULAZIONE", "FORMULAZIONE", "COD_FORMULAZIONE"},
    {"PRODOTTI", "COD_AUT_STR", "AUTORIZZAZIONI_STR", "CODICE"},
    {"PRODOTTI", "PA1", "PRINCIPI_ATTIVI", "CODICE"},
    {"COMPOSIZIONE", "COD_PR", "PRODOTTI", "COD_PRODOTTO"},
    {"COMPOSIZIONE", "COD_PA", "PRINCIPI_ATTIVI", "CODICE"},
    {"COMPOSIZIONE", "COD_TIPO_COMP", "TIPI_COMP", "COD_TIPO_COMP"},
    {"TIPI_PER_PR", "COD_PRODOTTO", "PRODOTTI", "COD_PRODOTTO"},
    {"TIPI_PER_PR", "COD_TIPO", "TIPOLOGIE", "COD_TIPO"},
    {"AZIENDE_PER_PRODOTTO", "COD_PRODOTTO", "PRODOTTI", "COD_PRODOTTO"},
    {"AZIENDE_PER_PRODOTTO", "COD_AZIENDA", "AZIENDE", "COD_AZIENDA"},
    {"PITTOGRAMMI_PER_PRODOTTO", "COD_PRODOTTO", "PRODOTTI", "COD_PRODOTTO"},
    {"PITTOGRAMMI_PER_PRODOTTO", "COD_PITTOGRAMMA", "PITTOGRAMMI", "COD_PITTOGRAMMA"},
    {"FRASI_H_PER_PRODOTTO", "COD_PRODOTTO", "PRODOTTI", "COD_PRODOTTO"},
    {"FRASI_H_PER_PRODOTTO", "COD_FRASE", "FRASI_H", "CODICE"},
    {"IMPIEGHI_PR", "COD_PRODOTTO", "PRODOTTI", "COD_PRODOTTO"},
    {"IMPIEGHI_PR", "ID_PV", "PRODOTTI_VEGETALI", "ID_PV"},
    {"IMPIEGHI_PR", "COD_TIPO", "TIPOLOGIE", "COD_TIPO"},
    {"DOSI", "COD_PRODOTTO", "PRODOTTI", "COD_PRODOTTO"},
    {"DOSI", "ID_PV", "PRODOTTI_VEGETALI", "ID_PV"},
    {"DOSI", "COD_AVVERSITA", "AVVERSITA", "COD_AVVERSITA"},
    {"DOSI", "COD_UM_DOSE", "UM_DOSE", "COD_UM_DOSE"},
    {"DOSI", "COD_UM_DOSE_2", "UM_DOSE", "COD_UM_DOSE"},
    {"DOSI", "COD_UM_QTA_MAX", "UM_DOSE", "COD_UM_DOSE"},
    {"DOSI", "COD_SITO", "SITI", "COD_SITO"},
    {"DOSI", "COD_METODO_DIST", "METODI_DIST", "COD_METODO_DIST"},
    {"DOSI", "COD_STADIO_AVV", "STADI_AVV", "COD_STADIO_AVV"},
    {"DOSI", "COD_STADIO_COLT", "STADI_COLT", "COD_STADIO_COLT"},
    {"DOSI", "ID_DETTAGLIO_IMP", "DETTAGLIO_IMPIEGHI", "ID_DETTAGLIO_IMP"},
    {"LMR", "CODICE_PA", "PRINCIPI_ATTIVI", "CODICE"},
    {"LMR", "ID_PV", "PRODOTTI_VEGETALI", "ID_PV"},
    {"LMR", "ID_NORM_LMR", "NORMATIVA_LMR", "ID_NORM_LMR"},
    {"LMR", "ID_NORM_LMR_PREC", "NORMATIVA_LMR", "ID_NORM_LMR"},
    {"LMR", "ID_NORM_LMR_FUTURO", "NORMATIVA_LMR", "ID_NORM_LMR"},
    {"COLTURE_DISC", "ID_PV", "PRODOTTI_VEGETALI", "ID_PV"},
    {"AVVERSITA_PER_COLTURA", "COD_AVVERSITA", "AVVERSITA", "COD_AVVERSITA"},
    {"AVVERSITA_PER_COLTURA", "ID_PV", "PRODOTTI_VEGETALI", "ID_PV"},
    {"AVVERSITA_PER_COLTURA", "COD_TIPO_INT", "TIPI_INT", "COD_TIPO_INT"},
    {"DISCIPLINARI", "COD_REGIONE", "REGIONI", "COD_REGIONE"},
    {"DISCIPLINARI", "COD_COLT_DISC", "COLTURE_DISC", "COD_COLT_DISC"},
    {"DISCIPLINARI", "COD_AVVERSITA", "AVVERSITA_PER_COLTURA", "COD_AVV_COLT"},
    {"DISCIPLINARI", "CODICE_PA1", "PRINCIPI_ATTIVI", "CODICE"},
    {"DISCIPLINARI", "CODICE_PA2", "PRINCIPI_ATTIVI", "CODICE"},
    {"DISCIPLINARI", "CODICE_PA3", "PRINCIPI_ATTIVI", "CODICE"},
    {"GRUPPI_SA_DISC_PER_PRINC_ATT", "ID_GRUPPO_SA_DISC", "GRUPPI_SA_DISCIPLINARI",
     "ID_GRUPPO_SA_DISC"},
    {"GRUPPI_SA_DISC_PER_PRINC_ATT", "CODICE_PA", "PRINCIPI_ATTIVI", "CODICE"},
    {"GRUPPI_AVV_DISC_PER_AVV_COLT", "ID_GRUPPO_AVV_DISC", "GRUPPI_AVVERSITA_DISCIPLINARI",
     "ID_GRUPPO_AVV_DISC"},
    {"GRUPPI_AVV_DISC_PER_AVV_COLT", "CODICE_AVV_COLT", "AVVERSITA_PER_COLTURA", "COD_AVV_COLT"},
    {"DISC_N_MAX_TRATT_X_SA", "CODICE_PA1", "PRINCIPI_ATTIVI", "CODICE"},
    {"DISC_N_MAX_TRATT_X_SA", "COD_COLT_DISC", "COLTURE_DISC", "COD_COLT_DISC"},
    {"DISC_N_MAX_TRATT_X_GRUPPO_SA", "ID_GRUPPO_SA_DISC", "GRUPPI_SA_DISCIPLINARI",
     "ID_GRUPPO_SA_DISC"},
    {"DISC_N_MAX_TRATT_X_AVV", "COD_AVVERSITA", "AVVERSITA_PER_COLTURA", "COD_AVV_COLT"},
    {"DISC_N_MAX_TRATT_X_GRUPPO_AVV", "ID_GRUPPO_AVV_DISC", "GRUPPI_AVVERSITA_DISCIPLINARI",
     "ID_GRUPPO_AVV_DISC"},
    {"DISC_N_MAX_TRATT_X_GRUPPOCHIMICO", "COD_GRUPPOCHIMICO", "GRUPPICHIMICI", "COD_GRUPPOCHIMICO"},
    {"DISC_N_MAX_TRATT_X_TIPOLOGIA", "COD_TIPO", "TIPOLOGIE", "COD_TIPO"},
    {"DISC_DOSE_MAX", "CODICE_PA1", "PRINCIPI_ATTIVI", "CODICE"},
    {"DISC_DOSE_MAX", "COD_UM_DOSE", "UM_DOSE", "COD_UM_DOSE"},
    {"DISC_SCADENZA_SA", "CODICE_PA1", "PRINCIPI_ATTIVI", "CODICE"},
    {"FERT_CLASSIFICAZIONE", "ID_PADRE", "FERT_CLASSIFICAZIONE", "ID_FERT_CLASSIFICAZIONE"},
    {"FERT_CLASSIFICAZIONE", "ID_PADRE2", "FERT_CLASSIFICAZIONE", "ID_FERT_CLASSIFICAZIONE"},
    {"FERT_TIPO", "ID_FERT_CLASSIFICAZIONE", "FERT_CLASSIFICAZIONE", "ID_FERT_CLASSIFICAZIONE"},
    {"FERT_PROD", "ID_FERT_TIPO", "FERT_TIPO", "ID_FERT_TIPO"},
    {"FERT_PROD", "ID_FERT_FABB", "FERT_FABB", "ID_FERT_FABB"},
    {"FERT_PROD", "ID_FERT_NORM_RIF", "FERT_NORM_RIF", "ID_FERT_NORM_RIF"},
    {"FERT_PROD", "ID_FERT_ALL", "FERT_ALL", "ID_FERT_ALL"},
    {"FERT_PROD", "COD_FORMULAZIONE", "FORMULAZIONE", "COD_FORMULAZIONE"},
    {"FERT_PROD_PER_DIST", "ID_FERT_PROD", "FERT_PROD", "ID_FERT_PROD"},
    {"FERT_PROD_PER_DIST", "ID_FERT_FABB", "FERT_FABB", "ID_FERT_FABB"},
    {"FERT_MOD_APPL_PER_PROD", "ID_FERT_MOD_APPL", "FERT_MOD_APPL", "ID_FERT_MOD_APPL"},
    {"FERT_PITTOGRAMMI_PER_PRODOTTO", "COD_PITTOGRAMMA", "PITTOGRAMMI", "COD_PITTOGRAMMA"},
    {"FERT_MATP_PER_PROD", "ID_FERT_MATP", "FERT_MATP", "ID_FERT_MATP"},
    {"FERT_TIT_RAGGR1", "ID_FERT_TIT_RAGGR2", "FERT_TIT_RAGGR2", "ID_FERT_TIT_RAGGR2"},
    {"FERT_TIT_VISIBILI", "ID_FERT_TIT_RAGGR1", "FERT_TIT_RAGGR1", "ID_FERT_TIT_RAGGR1"},
    {"FERT_TIT", "ID_FERT_TIT_VISIBILI", "FERT_TIT_VISIBILI", "ID_FERT_TIT_VISIBILI"},
    {"FERT_TIT_PER_PROD", "ID_FERT_TIT", "FERT_TIT", "ID_FERT_TIT"},
    {"FERT_MESO_PER_PROD", "ID_FERT_MESO", "FERT_MESO", "ID_FERT_MESO"},
    {"FERT_MICRO_PER_PROD", "ID_FERT_MICRO", "FERT_MICRO", "ID_FERT_MICRO"},
};

// Reads the file whole, without text mode, so line ends stay as they are on disk. A file that
// cannot be opened throws and is not taken for an empty text, which would otherwise run as an
// empty schema.
QString readText(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw VekError(QStringLiteral("File non leggibile: %1").arg(path));
  return QString::fromUtf8(file.readAll());
}

// The table name is also the file name, so LMR is read from LMR.csv in dir. Tables load strictly
// in list order, which the lookups of "COLUMN<TABLE.KEY" columns rely on.
void loadTables(SqliteDb &db, const QString &dir, const QStringList &tables) {
  for (const QString &table : tables)
    LoadCsvIntoTable(db, CsvSource::read(QDir(dir).filePath(table + QStringLiteral(".csv"))),
                     table);
}

// Stores a picture for every pictogram GHS01..GHS09 that has none.
void drawPictograms(SqliteDb &db) {
  SqliteStatement select(db.handle(),
                         QStringLiteral("select COD_PITTOGRAMMA from PITTOGRAMMI where IMMAGINE "
                                        "is null"));
  // The codes are gathered first, so the update below does not change IMMAGINE while the select
  // that filters on it is still stepping.
  QStringList codes;
  while (select.next()) codes << select.textColumn(0);
  SqliteStatement update(
      db.handle(), QStringLiteral("update PITTOGRAMMI set IMMAGINE = ? where COD_PITTOGRAMMA = ?"));
  for (const QString &code : codes) {
    // The picture number is the last two characters of the code: GHS05 gives "05" and so 5. A code
    // that does not end in two digits would give 0 or a wrong number.
    update.bind(1, PictogramPng(code.right(2).toInt()));
    update.bindText(2, code);
    update.execute();
  }
}

// The download-server parameters F001 (host[:port]), F002 (account), F003
// (password): the host comes from the archive server of the installation;
// the account from its optional [Archivi] UtenteFtp and PasswordFtp keys,
// anonymous access otherwise. They are stored in plain form here and encoded
// with the other stored names.
void writeServerParameters(SqliteDb &db, const InstallConfig &config) {
  // The account keys are read from the configuration file itself, while the server address comes
  // from the already loaded config.
  const IniFile ini(config.path);
  // host, or host:port when the address names a port.
  const QUrl server(config.archiveServer);
  // QUrl::port() is -1 when the address names no port, so the host then stands alone; with port
  // 2121 the value becomes host:2121. Scheme and path are dropped. The address needs its scheme,
  // because without one QUrl finds no host in it.
  const QString host = server.port() > 0
                           ? server.host() + QLatin1Char(':') + QString::number(server.port())
                           : server.host();
  const QString user = ini.value(QStringLiteral("Archivi"), QStringLiteral("UtenteFtp"),
                                 QStringLiteral("anonymous"));
  const QString password =
      ini.value(QStringLiteral("Archivi"), QStringLiteral("PasswordFtp"), QStringLiteral("vek@"));
  // PARAMETRI has already been filled from its csv, so a row for one of these names may exist. "or
  // replace" overwrites it only through a unique key on PARAMETRO.
  SqliteStatement insert(
      db.handle(), QStringLiteral("insert or replace into PARAMETRI (PARAMETRO, TIPO, VALORE) "
                                  "values (?, 'C', ?)"));
  const QPair<QString, QString> values[] = {{QStringLiteral("F001"), host},
                                            {QStringLiteral("F002"), user},
                                            {QStringLiteral("F003"), password}};
  // One prepared statement serves the three rows; both parameters are bound again on each turn, so
  // nothing carries over from the row before.
  for (const auto &[name, value] : values) {
    insert.bindText(1, name);
    insert.bindText(2, value);
    insert.execute();
  }
}

// Replaces the plain text of one stored-encoded column by its stored form;
// every value that reads back otherwise than its source is noted.
void encodeColumn(SqliteDb &db, const QString &table, const QString &key, const QString &column,
                  const QString &where, const QString &alphabet, QList<CodecChange> &changes) {
  // All rows are copied out and the select is closed by its block before the first update, so the
  // table is not rewritten under an open read. The key must identify a single row, since the
  // update below writes to every row with that key.
  QList<QPair<QString, QString>> rows;
  {
    // The where argument is appended to an existing condition, so it must be empty or begin with
    // "and". Null values are left out and stay null.
    SqliteStatement select(
        db.handle(), QStringLiteral("select %1, %2 from %3 where %2 is not null %4 order by %1")
                         .arg(key, column, table, where));
    while (select.next()) rows.append({select.textColumn(0), select.textColumn(1)});
  }
  SqliteStatement update(
      db.handle(), QStringLiteral("update %1 set %2 = ? where %3 = ?").arg(table, column, key));
  for (const auto &[k, plain] : rows) {
    // Whatever the column holds is taken as plain text, so a column may pass through here only
    // once per build; a second pass would encode the encoded form.
    const QString stored = EncodeText(plain, alphabet);
    const QString readBack = DecodeText(stored, alphabet);
    // A changed value is reported and does not stop the build. The entry keeps the text as it
    // reads back, not the encoded form, so that the report can show both in readable form; its key
    // reads like COD_PRODOTTO=123.
    if (readBack != plain) changes.append({table, key + u'=' + k, column, plain, readBack});
    update.bindText(1, stored);
    update.bindText(2, k);
    update.execute();
  }
}

}  // namespace

// Counts, for each entry of kReferences, the rows whose value has no match in the referenced
// table. All broken references are collected before throwing, so one run shows the full list. An
// empty tables list checks everything.
void CheckArchiveReferences(SqliteDb &db, const QStringList &tables) {
  QStringList broken;
  for (const Reference &r : kReferences) {
    // The filter looks at the table that holds the reference, not the one it points at: passing
    // only SITI would not check DOSI.COD_SITO.
    if (!tables.isEmpty() && !tables.contains(QLatin1String(r.table))) continue;
    // Null means no reference and passes. An empty string or a zero is a value like any other and
    // needs its row in the referenced table.
    const QString sql = QStringLiteral(
                            "select count(*) from %1 t where t.%2 is not null and not exists "
                            "(select 1 from %3 r where r.%4 = t.%2)")
                            .arg(QLatin1String(r.table), QLatin1String(r.column),
                                 QLatin1String(r.refTable), QLatin1String(r.refColumn));
    // This counts rows, not distinct values: three rows with the same missing code give 3.
    const qint64 orphans = db.scalar(sql).toLongLong();
    if (orphans > 0)
      broken << QStringLiteral("%1.%2 → %3.%4: %5 righe")
                    .arg(QLatin1String(r.table), QLatin1String(r.column), QLatin1String(r.refTable),
                         QLatin1String(r.refColumn))
                    .arg(orphans);
  }
  if (!broken.isEmpty())
    throw VekError(QStringLiteral("Riferimenti non risolti nell'archivio:\n") + broken.join(u'\n'));
}

namespace {

// Table names are read from the database itself, so a table added to the schema is counted without
// a change here. The name filter leaves out SQLite's own tables, such as sqlite_stat1, which
// ANALYZE has written by the time this runs.
QList<QPair<QString, qint64>> countRows(SqliteDb &db) {
  QStringList tables;
  {
    SqliteStatement select(db.handle(), QStringLiteral("select name from sqlite_master where type "
                                                       "= 'table' and name not like 'sqlite_%' "
                                                       "order by name"));
    while (select.next()) tables << select.textColumn(0);
  }
  QList<QPair<QString, qint64>> counts;
  // The names go into the SQL unquoted, so the schema must keep to plain identifiers.
  for (const QString &table : tables)
    counts.append(
        {table, db.scalar(QStringLiteral("select count(*) from %1").arg(table)).toLongLong()});
  return counts;
}

}  // namespace

// Returns a report of the new archive or throws. An archive already at the output path stays as it
// was until the final rename replaces it, so a failed build does not cost the previous one.
ArchiveReport BuildArchive(const ArchiveOptions &options) {
  QElapsedTimer timer;
  timer.start();
  const InstallConfig config = InstallConfig::load(options.configPath);
  const QString alphabet = config.codecAlphabet;

  const QFileInfo output(options.outputPath);
  if (!QDir().mkpath(output.absolutePath()))
    throw VekError(QStringLiteral("Cartella non creabile: %1").arg(output.absolutePath()));
  // The temporary file sits in the same folder as the output, which keeps the final rename within
  // one file system; a rename across file systems fails.
  const QString temporary = output.absoluteFilePath() + QStringLiteral(".tmp");
  // An interrupted run can leave this file behind, and the schema must start from an empty
  // database. The result is ignored because usually there is nothing to remove.
  QFile::remove(temporary);

  ArchiveReport report;
  try {
    // Declared inside the try block so that the connection is already destroyed when the handler
    // below removes the file.
    SqliteDb db(temporary);
    // page_size works only while the database is still empty, so it comes before the schema. With
    // the journal and the syncs off a crash can ruin the file, which is acceptable only because
    // this is a temporary copy. A negative cache_size counts KiB, so -200000 allows about 200 MB.
    db.exec(
        QStringLiteral("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; "
                       "PRAGMA synchronous = OFF; PRAGMA temp_store = MEMORY; "
                       "PRAGMA cache_size = -200000"));
    db.exec(readText(options.schemaPath));

    // A single transaction covers loading, generation and encoding; otherwise each insert or
    // update would commit on its own.
    db.exec(QStringLiteral("BEGIN"));
    loadTables(db, options.sourcesDir, kTablesBeforeSubstances);
    // The facts are loaded as rows and also kept in memory, since the generator takes them further
    // down.
    std::vector<SubstanceFact> substances = LoadSubstances(
        db, CsvSource::read(QDir(options.sourcesDir).filePath(QStringLiteral("sostanze.csv"))));
    loadTables(db, options.sourcesDir, kTablesAfterSubstances);
    LoadCropDetails(db, options.sourcesDir);

    GeneratorSizes sizes = options.scale ? GeneratorSizes::fullScale() : GeneratorSizes::demo();
    // A products value of zero or less keeps the preset sizes. A positive one adjusts the chosen
    // preset, by scaledTo for the full scale and by withProducts for the demo.
    if (options.products > 0)
      sizes =
          options.scale ? sizes.scaledTo(options.products) : sizes.withProducts(options.products);
    // The substances are moved into the generator and must not be used after this point.
    ArchiveGenerator generator(
        db, options.seed, sizes, std::move(substances),
        CsvSource::read(
            QDir(options.sourcesDir).filePath(QStringLiteral("disciplinari_base.csv"))));
    generator.run();

    drawPictograms(db);
    // Has to come before the last encodeColumn call, which encodes the three values stored here in
    // plain form.
    writeServerParameters(db, config);
    // Encoding waits until the loaders and the generator are done, so those steps meet only plain
    // names. The three calls add to the same list of changes.
    encodeColumn(db, QStringLiteral("PRINCIPI_ATTIVI"), QStringLiteral("CODICE"),
                 QStringLiteral("DECODIFICA"), QString(), alphabet, report.codecChanges);
    encodeColumn(db, QStringLiteral("PRODOTTI"), QStringLiteral("COD_PRODOTTO"),
                 QStringLiteral("NOME_COMMERCIALE"), QString(), alphabet, report.codecChanges);
    // Only the three server parameters are encoded; the other rows of PARAMETRI keep their plain
    // text.
    encodeColumn(
        db, QStringLiteral("PARAMETRI"), QStringLiteral("PARAMETRO"), QStringLiteral("VALORE"),
        QStringLiteral("and PARAMETRO in ('F001', 'F002', 'F003')"), alphabet, report.codecChanges);
    // Committing before the checks publishes nothing: the data is still in the temporary file, and
    // a failed check throws and has it removed. No rollback is attempted, as SQLite cannot offer a
    // reliable one with the journal off.
    db.exec(QStringLiteral("COMMIT"));

    CheckArchiveReferences(db);
    CheckValueRanges(db);
    CheckArchiveConsistency(db);
    // Stores the query planner's statistics in the file, so the archive carries them with it. It
    // runs after the last change of rows so that they describe the final contents.
    db.exec(QStringLiteral("ANALYZE"));
    // SQLite answers with the single word "ok" when it finds no damage; any other text describes
    // the problem and goes into the error.
    const QString integrity = db.integrityCheck();
    if (integrity != QLatin1String("ok"))
      throw VekError(QStringLiteral("Verifica di integrità fallita: %1").arg(integrity));
    report.rowCounts = countRows(db);
    db.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
    // The connection is closed before the rename, so the file is complete and no longer held open
    // when it takes its final name.
    db.close();

    // The error_code form keeps rename from throwing its own exception, so the failure is reported
    // as a VekError that names the output path. An existing file at that path is replaced.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.toStdString()),
                            std::filesystem::path(output.absoluteFilePath().toStdString()), error);
    if (error)
      throw VekError(QStringLiteral("Impossibile scrivere %1: %2")
                         .arg(output.absoluteFilePath(), QString::fromStdString(error.message())));
  } catch (...) {
    // Reached by any exception from the block above, a failed rename included. The original
    // exception is passed on unchanged after the removal.
    QFile::remove(temporary);
    throw;
  }
  report.outputPath = output.absoluteFilePath();
  // The size is read from the renamed file, so it is that of the finished archive, planner
  // statistics included.
  report.bytes = QFileInfo(report.outputPath).size();
  // The time runs from before the configuration was loaded, so it covers the checks and the rename
  // as well as the loading.
  report.milliseconds = timer.elapsed();
  return report;
}

// Gives one line per change and then a total, so two changes make three lines and no changes still
// give the line with 0.
QStringList CodecChangeLines(const QList<CodecChange> &changes) {
  QStringList lines;
  // The five texts are filled in by one arg call, so a "%1" inside a stored name is not taken for
  // a placeholder.
  for (const CodecChange &c : changes)
    lines << QStringLiteral("%1 %2 %3: \"%4\" memorizzato come \"%5\"")
                 .arg(c.table, c.key, c.column, c.original, c.stored);
  // Only a count of exactly 1 takes the singular wording; zero goes with the plural.
  lines << (changes.size() == 1
                ? QStringLiteral("1 valore cambiato dal codec (caratteri fuori dall'alfabeto "
                                 "memorizzati come spazi)")
                : QStringLiteral("%1 valori cambiati dal codec (caratteri fuori dall'alfabeto "
                                 "memorizzati come spazi)")
                      .arg(changes.size()));
  return lines;
}
