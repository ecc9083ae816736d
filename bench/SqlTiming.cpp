// Times statements on the full-size archive with the engine functions of
// the client registered, to find the best plain statement of a benchmark
// case: each statement of standard input (separated by a line holding only
// ";") runs five times; the median and the row count are printed. The
// statements pass through the client's dialect adapter first, so a list's
// statement as the client logs it runs as the client runs it, its rows read
// as the client reads a list (SqliteRows). With VEK_BENCH_QT_SQL set the
// rows are read through Qt SQL's query instead, to see what that costs.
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
#include "Common/SqliteRows.h"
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
      if (!qEnvironmentVariableIsSet("VEK_BENCH_QT_SQL")) {
        try {
          SqliteRows result(SqliteRows::handleOf(QSqlDatabase::database(archive.connectionName())),
                            translated);
          std::vector<QVariant> values(static_cast<size_t>(result.record().count()));
          rows = 0;
          while (result.next(values.data())) ++rows;
        } catch (const SqliteRows::Error &error) {
          std::fprintf(stderr, "%s\n", qPrintable(error.text));
          return 1;
        }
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
