// Importing the public register into the full-size archive: a register of
// 3,500 products written from the patterns of the register sample (its
// names, holders, formulations, categories, substances, contents and
// states), two thirds of them products the archive has (matched by
// registration number), the rest new; imported into a copy of the archive
// (the import itself copies, checks and renames as it always does). One
// line per run and the median:
//
//   register import 3500 products: 4210.3 ms (added 1167, updated 2333, ...)
//
// The archive: VEK_BENCH_ARCHIVE, else "rodavu_scale.db" beside the program;
// the sample: VEK_REGISTER_SAMPLE, else tests/db/data of the sources.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "RegisterFile.h"
#include "RegisterImport.h"

namespace {

constexpr int kProducts = 3500;

QString field(const QString &text) {
  if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n')) return text;
  QString quoted = text;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString joined(const QStringList &values) {
  return values.isEmpty() ? QStringLiteral("-") : values.join(u'|');
}

// Registration numbers of archive products, in code order.
QStringList archiveNumbers(const QString &archive, int count) {
  QStringList numbers;
  {
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("numbers"));
    db.setDatabaseName(archive);
    if (db.open()) {
      QSqlQuery q(db);
      q.exec(QStringLiteral("select distinct NUM_REG from PRODOTTI where NUM_REG is not null "
                            "order by COD_PRODOTTO limit %1")
                 .arg(count));
      while (q.next()) numbers << q.value(0).toString();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("numbers"));
  return numbers;
}

// The register file: row i follows sample row i mod 60.
void writeRegister(const QString &path, const RegisterFile &sample, const QStringList &existing) {
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return;
  QByteArray text =
      "\xEF\xBB\xBFnum_registrazione;denominazione_prodotto;ragione_sociale;"
      "descrizione_formulazione;attivita;sostanze_attive;contenuto_per_100g_di_prodotto;"
      "stato_amministrativo;data_scadenza_autorizzazione;PFnPO;PFnPE\r\n";
  for (int i = 0; i < kProducts; ++i) {
    const RegisterRow &row = sample.rows[size_t(i) % sample.rows.size()];
    const QString number = i < existing.size() && i % 3 != 0
                               ? existing[i]
                               : QStringLiteral("%1").arg(200000 + i, 6, 10, QLatin1Char('0'));
    QStringList substances, contents;
    for (const RegisterComponent &c : row.components) {
      substances << c.substance;
      contents << (c.contentText.isEmpty() ? QStringLiteral("") : c.contentText);
    }
    const QStringList fields = {
        number,
        QStringLiteral("%1 %2").arg(row.name).arg(i / int(sample.rows.size()) + 1),
        row.holder,
        row.formulation,
        row.categories.join(u'-'),
        joined(substances),
        contents.join(u'|').isEmpty() && substances.isEmpty() ? QStringLiteral("-")
                                                              : contents.join(u'|'),
        row.stateText,
        row.stateDate.isValid() ? row.stateDate.toString(QStringLiteral("dd/MM/yyyy"))
                                : QStringLiteral("-"),
        row.nonProfessionalIndoor ? QStringLiteral("SI") : QStringLiteral("NO"),
        row.nonProfessionalOutdoor ? QStringLiteral("SI") : QStringLiteral("NO")};
    QStringList line;
    for (const QString &f : fields) line << field(f);
    text += line.join(u';').toUtf8() + "\r\n";
  }
  out.write(text);
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QString archive =
      qEnvironmentVariableIsSet("VEK_BENCH_ARCHIVE")
          ? qEnvironmentVariable("VEK_BENCH_ARCHIVE")
          : QCoreApplication::applicationDirPath() + QStringLiteral("/rodavu_scale.db");
  const QString samplePath =
      qEnvironmentVariableIsSet("VEK_REGISTER_SAMPLE")
          ? qEnvironmentVariable("VEK_REGISTER_SAMPLE")
          : QStringLiteral(VEK_SOURCE_DIR "/tests/db/data/PROD_FTS_6_20261125.csv");
  if (!QFile::exists(archive)) {
    std::fprintf(stderr, "register import: no archive %s\n", qPrintable(archive));
    return 1;
  }
  const int runs = std::max(1, qEnvironmentVariableIsSet("VEK_BENCH_REPETITIONS")
                                   ? qEnvironmentVariableIntValue("VEK_BENCH_REPETITIONS")
                                   : 3);
  try {
    const RegisterFile sample = RegisterFile::read(samplePath);
    QTemporaryDir dir;
    const QString registerPath = dir.filePath(QStringLiteral("PROD_FTS_6_20261125.csv"));
    writeRegister(registerPath, sample, archiveNumbers(archive, kProducts));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
      const QString copy = dir.filePath(QStringLiteral("rodavu_scale.db"));
      QFile::remove(copy);
      if (!QFile::copy(archive, copy)) throw std::runtime_error("cannot copy the archive");
      QElapsedTimer timer;
      timer.start();
      const RegisterImportReport report = ImportRegister(
          {registerPath, copy,
           QCoreApplication::applicationDirPath() + QStringLiteral("/vekinstall.conf")});
      const double ms = double(timer.nsecsElapsed()) / 1e6;
      times.push_back(ms);
      std::printf(
          "register import %d products: %.1f ms (added %lld, updated %d, unchanged %d, "
          "skipped %lld)\n",
          kProducts, ms, qlonglong(report.added.size()), report.updated, report.unchanged,
          qlonglong(report.skipped.size()));
    }
    std::sort(times.begin(), times.end());
    std::printf("register import %d products: median %.1f ms of %d runs\n", kProducts,
                times[times.size() / 2], runs);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "register import: %s\n", e.what());
    return 1;
  }
  return 0;
}
