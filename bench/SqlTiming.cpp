// Times statements on the full-size archive with the engine functions of
// the client registered, to find the best plain statement of a benchmark
// case: each statement of standard input (separated by a line holding only
// ";") runs five times; the median and the row count are printed. The
// statements pass through the client's dialect adapter first, so a list's
// statement as the client logs it runs as the client runs it. With
// VEK_BENCH_RAW set the rows are read through SQLite's own interface
// instead of Qt SQL's (one variant per cell, as a memory table holds them),
// to see what the Qt layer costs.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Common/SqlQuery.h"
#include "data/DatabaseFunctions.h"
#include "harness/PairedHarness.h"

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  bench::BenchArchive &archive = bench::BenchArchive::instance();
  QTextStream in(stdin);
  QStringList statements{QString()};
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.trimmed() == QLatin1String(";"))
      statements << QString();
    else
      statements.last() += line + QLatin1Char('\n');
  }
  for (const QString &sql : statements) {
    if (sql.trimmed().isEmpty()) continue;
    std::vector<double> times;
    int rows = 0;
    for (int i = 0; i < 5; ++i) {
      QSqlQuery q(QSqlDatabase::database(archive.connectionName()));
      q.setForwardOnly(true);
      QElapsedTimer clock;
      clock.start();
      const QString translated =
          SqlQuery::translate(sql, QSqlDatabase::database(archive.connectionName()));
      if (i == 0 && qEnvironmentVariableIsSet("VEK_BENCH_SHOW_SQL"))
        std::fprintf(stderr, "%s\n", qPrintable(translated));
      if (qEnvironmentVariableIsSet("VEK_BENCH_RAW")) {
        sqlite3 *h = SqliteHandle(QSqlDatabase::database(archive.connectionName()));
        sqlite3_stmt *st = nullptr;
        const QByteArray utf8 = translated.toUtf8();
        sqlite3_prepare_v2(h, utf8.constData(), -1, &st, nullptr);
        rows = 0;
        const int n = sqlite3_column_count(st);
        std::vector<QVariant> row(n);
        while (sqlite3_step(st) == SQLITE_ROW) {
          for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
              case SQLITE_INTEGER:
                row[c] = QVariant(qlonglong(sqlite3_column_int64(st, c)));
                break;
              case SQLITE_FLOAT:
                row[c] = QVariant(sqlite3_column_double(st, c));
                break;
              case SQLITE_NULL:
                row[c] = QVariant();
                break;
              default:
                row[c] = QVariant(
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                      sqlite3_column_bytes(st, c)));
            }
          }
          ++rows;
        }
        sqlite3_finalize(st);
        times.push_back(clock.nsecsElapsed() / 1e6);
        continue;
      }
      if (!q.exec(translated)) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return 1;
      }
      rows = 0;
      const int columns = q.record().count();
      while (q.next()) {
        for (int c = 0; c < columns; ++c) q.value(c);
        ++rows;
      }
      times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f ms, %d rows: %s\n", times[2], rows, qPrintable(sql.simplified().left(100)));
  }
  return 0;
}
