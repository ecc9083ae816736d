// vekdbbuild: writes the archive backup "rodavu.bak" from the schema and the
// demo sources, or, with --scale, a full-size archive for the benchmarks;
// with --import-register, brings an archive up to the public register of
// plant-protection products.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "ArchiveBuilder.h"
#include "Common/VekError.h"
#include "RegisterImport.h"

namespace {

// --import-register FILE --into ARCHIVE: the report goes to standard output
// (only its counts with --quiet) and beside the archive; errors to standard
// error, the archive then unchanged.
int ImportRegisterCommand(const QString &registerPath, const QString &archivePath,
                          const QString &configPath, bool quiet) {
  QTextStream err(stderr);
  if (registerPath.isEmpty() || archivePath.isEmpty()) {
    err << "Uso: vekdbbuild --import-register PROD_FTS_6_AAAAMMGG.csv --into rodavu.bak "
           "[--config vekinstall.conf] [--quiet]\n";
    return 2;
  }
  try {
    const RegisterImportReport report = ImportRegister({registerPath, archivePath, configPath});
    QTextStream out(stdout);
    for (const QString &line : quiet ? RegisterSummaryLines(report) : RegisterReportLines(report))
      out << line << '\n';
    out << "Resoconto: " << report.reportPath << '\n';
    return 0;
  } catch (const VekError &e) {
    err << "vekdbbuild: " << e.message() << '\n';
  } catch (const std::exception &e) {
    err << "vekdbbuild: " << e.what() << '\n';
  }
  err << "vekdbbuild: l'archivio non è stato modificato.\n";
  return 1;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("vekdbbuild"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Costruisce l'archivio VEK (rodavu.bak)."));
  parser.addHelpOption();
  const QCommandLineOption schema(QStringLiteral("schema"), QStringLiteral("Schema SQL."),
                                  QStringLiteral("file"));
  const QCommandLineOption sources(QStringLiteral("sources"),
                                   QStringLiteral("Cartella delle sorgenti dimostrative."),
                                   QStringLiteral("cartella"));
  const QCommandLineOption config(QStringLiteral("config"),
                                  QStringLiteral("Configurazione dell'installazione."),
                                  QStringLiteral("file"));
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("File da scrivere."),
                               QStringLiteral("file"));
  const QCommandLineOption scale(QStringLiteral("scale"),
                                 QStringLiteral("Archivio a grandezza reale per i benchmark."));
  const QCommandLineOption seed(QStringLiteral("seed"),
                                QStringLiteral("Seme delle righe generate."), QStringLiteral("n"),
                                QStringLiteral("20261201"));
  const QCommandLineOption products(QStringLiteral("products"),
                                    QStringLiteral("Numero di prodotti generati."),
                                    QStringLiteral("n"), QStringLiteral("0"));
  const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Nessun riepilogo."));
  const QCommandLineOption importRegister(
      QStringLiteral("import-register"),
      QStringLiteral("Registro pubblico dei prodotti fitosanitari (PROD_FTS_6_AAAAMMGG.csv)."),
      QStringLiteral("file"));
  const QCommandLineOption into(QStringLiteral("into"),
                                QStringLiteral("Archivio da aggiornare con il registro."),
                                QStringLiteral("archivio"));
  parser.addOptions(
      {schema, sources, config, out, scale, seed, products, quiet, importRegister, into});
  parser.process(app);

  const QString dir = QCoreApplication::applicationDirPath();
  const QString configPath =
      parser.isSet(config) ? parser.value(config) : dir + QStringLiteral("/vekinstall.conf");
  if (parser.isSet(importRegister) || parser.isSet(into))
    return ImportRegisterCommand(parser.value(importRegister), parser.value(into), configPath,
                                 parser.isSet(quiet));
  ArchiveOptions options;
  options.schemaPath = parser.value(schema);
  options.sourcesDir = parser.value(sources);
  options.configPath = configPath;
  options.outputPath = parser.isSet(out) ? parser.value(out) : dir + QStringLiteral("/rodavu.bak");
  options.scale = parser.isSet(scale);
  bool ok = false;
  options.seed = parser.value(seed).toULongLong(&ok);
  const int productCount = parser.value(products).toInt(&ok);
  options.products = ok ? productCount : -1;
  options.quiet = parser.isSet(quiet);
  QTextStream err(stderr);
  if (options.schemaPath.isEmpty() || options.sourcesDir.isEmpty() || options.products < 0) {
    err << "Uso: vekdbbuild --schema schema.sql --sources demo [--config vekinstall.conf] "
           "[--out rodavu.bak] [--scale] [--seed N] [--products N]\n";
    return 2;
  }
  try {
    const ArchiveReport report = BuildArchive(options);
    if (!options.quiet) {
      QTextStream outStream(stdout);
      outStream << report.outputPath << ": " << report.bytes << " byte, " << report.milliseconds
                << " ms\n";
      for (const auto &[table, rows] : report.rowCounts)
        outStream << "  " << table << ' ' << rows << '\n';
    }
    // Values the codec changed are listed even in a quiet build: a name
    // that reads back otherwise than its source is worth a look.
    if (!report.codecChanges.isEmpty() || !options.quiet) {
      for (const QString &line : CodecChangeLines(report.codecChanges)) err << line << '\n';
    }
    return 0;
  } catch (const VekError &e) {
    err << "vekdbbuild: " << e.message() << '\n';
  } catch (const std::exception &e) {
    err << "vekdbbuild: " << e.what() << '\n';
  }
  return 1;
}
