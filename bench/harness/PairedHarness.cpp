#include "harness/PairedHarness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "Common/GridData.h"
#include "Common/InstallConfig.h"
#include "Common/SqliteRows.h"
#include "Common/VekError.h"
#include "data/Database.h"
#include "data/TDM.h"

namespace bench {

namespace {

const QString kConnection = QStringLiteral("dbBench");

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the best statements, reading every value of every row as the
// client reads a list (through SQLite's own interface, one variant per
// value); the keys when asked.
QStringList runBest(const PairedCase &c, bool keys) {
  QStringList rows;
  sqlite3 *handle = SqliteRows::handleOf(QSqlDatabase::database(kConnection));
  for (const BestStatement &best : c.best) {
    try {
      SqliteRows result(handle, best.sql);
      const int columns = result.record().count();
      std::vector<int> keyIndexes;
      for (const QString &name : best.keyColumns)
        keyIndexes.push_back(result.record().indexOf(name));
      std::vector<QVariant> values(static_cast<size_t>(columns));
      volatile int touched = 0;
      while (result.next(values.data())) {
        for (int i = 0; i < columns; ++i) touched = touched + values[size_t(i)].isNull();
        if (!keys) continue;
        QStringList key;
        for (int index : keyIndexes)
          key << (index < 0 ? QString() : values[size_t(index)].toString());
        rows << best.keyPrefix + key.join(QLatin1Char('|'));
      }
    } catch (const SqliteRows::Error &error) {
      std::fprintf(stderr, "%s %s: %s\n", qPrintable(c.page), qPrintable(c.name),
                   qPrintable(error.text));
      std::exit(1);
    }
  }
  return rows;
}

double timed(const std::function<void()> &run) {
  QElapsedTimer clock;
  clock.start();
  run();
  return clock.nsecsElapsed() / 1e6;
}

// The clock of the app side's run and when its first grid had its first
// screen: ComputeFirstScreen stamps it, the run reads it.
QElapsedTimer appClock;
double firstScreenMs = -1;

// The app side, timed whole and to its first screen.
double timedApp(const PairedCase &c, double &firstScreen) {
  firstScreenMs = -1;
  appClock.start();
  c.app();
  const double whole = appClock.nsecsElapsed() / 1e6;
  appClock.invalidate();
  firstScreen = firstScreenMs < 0 ? whole : firstScreenMs;
  return whole;
}

// The largest resident size the process had, from the kernel's count.
long peakMemoryKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

}  // namespace

BenchArchive &BenchArchive::instance() {
  // Never destroyed: it lives until the program ends.
  static BenchArchive *archive = [] {
    auto *opened = new BenchArchive;
    const QString folder = QCoreApplication::applicationDirPath();
    QString path = qEnvironmentVariable("VEK_BENCH_ARCHIVE");
    if (path.isEmpty()) path = folder + QStringLiteral("/rodavu_scale.db");
    if (!QFileInfo(path).isFile()) {
      std::fprintf(stderr, "Archivio non trovato: %s (vekdbbuild --scale --out ...)\n",
                   qPrintable(path));
      std::exit(1);
    }
    try {
      QString config = qEnvironmentVariable("VEK_BENCH_CONFIG");
      if (config.isEmpty()) config = folder + QStringLiteral("/vekinstall.conf");
      InstallConfig::load(config).apply();
      opened->db_ = std::make_unique<Database>(kConnection);
      opened->db_->open({DatabaseEngine::Embedded, path, {}, {}, path});
      static QTemporaryDir settings;
      opened->dm_ =
          std::make_unique<TDM>(settings.filePath(QStringLiteral("vek.ini")), kConnection);
      opened->dm_->LoadProductCodeLists();
    } catch (const VekError &error) {
      std::fprintf(stderr, "%s\n", qPrintable(error.message()));
      std::exit(1);
    }
    return opened;
  }();
  return *archive;
}

QString BenchArchive::connectionName() const {
  return kConnection;
}

QStringList RowKeys(const MemTable &list, const QStringList &fields) {
  QStringList keys;
  std::vector<int> indexes;
  for (const QString &field : fields) indexes.push_back(list.fieldIndex(field));
  for (int r = 0; r < list.recordCount(); ++r) {
    QStringList key;
    for (int index : indexes)
      key << (index < 0 ? QString() : list.recordValue(r, index).toString());
    keys << key.join(QLatin1Char('|'));
  }
  return keys;
}

void ComputeFirstScreen(GridData &grid) {
  volatile qsizetype length = 0;
  const int rows = grid.shownRowCount();
  for (int row = 0; row < rows && row < 40; ++row)
    for (int c = 0; c < grid.columnCount(); ++c)
      if (grid.isShown(c)) length = length + grid.displayText(grid.recordAt(row), c).size();
  if (appClock.isValid() && firstScreenMs < 0) firstScreenMs = appClock.nsecsElapsed() / 1e6;
  // What the event loop does once the first screen shows (the last list
  // freed, the next part of a list read in parts), then the rest of the
  // list: the whole apply includes them.
  QCoreApplication::processEvents();
  grid.completeRows();
}

int RunPairedCases(const std::vector<PairedCase> &cases, int repetitions) {
  // VEK_BENCH_CASE runs only the case of that name, or when none has it the
  // cases whose name contains it; VEK_BENCH_REPETITIONS sets the runs of
  // each side.
  const QString only = qEnvironmentVariable("VEK_BENCH_CASE");
  const bool exact =
      std::any_of(cases.begin(), cases.end(), [&](const PairedCase &c) { return c.name == only; });
  if (qEnvironmentVariableIsSet("VEK_BENCH_REPETITIONS"))
    repetitions = std::max(1, qEnvironmentVariableIntValue("VEK_BENCH_REPETITIONS"));
  int failures = 0;
  for (const PairedCase &c : cases) {
    if (!only.isEmpty() && (exact ? c.name != only : !c.name.contains(only))) continue;
    QStringList app = c.app();
    if (c.keys) app = c.keys();
    QStringList best = runBest(c, true);
    const int rows = app.size();
    std::sort(app.begin(), app.end());
    std::sort(best.begin(), best.end());
    if (app != best) {
      std::printf("%s %s: MISMATCH app %lld rows, best %lld rows\n", qPrintable(c.page),
                  qPrintable(c.name), static_cast<long long>(app.size()),
                  static_cast<long long>(best.size()));
      QStringList onlyApp, onlyBest;
      std::set_difference(app.begin(), app.end(), best.begin(), best.end(),
                          std::back_inserter(onlyApp));
      std::set_difference(best.begin(), best.end(), app.begin(), app.end(),
                          std::back_inserter(onlyBest));
      for (int i = 0; i < 3 && i < onlyApp.size(); ++i)
        std::printf("  app only:  %s\n", qPrintable(onlyApp[i]));
      for (int i = 0; i < 3 && i < onlyBest.size(); ++i)
        std::printf("  best only: %s\n", qPrintable(onlyBest[i]));
      ++failures;
      continue;
    }
    std::vector<double> appTimes, bestTimes, firstScreenTimes;
    for (int i = 0; i < repetitions; ++i) {
      double firstScreen = 0;
      appTimes.push_back(timedApp(c, firstScreen));
      firstScreenTimes.push_back(firstScreen);
      // What the client does once the list shows (the last list's rows
      // released, say) happens between the runs, as in its event loop.
      QCoreApplication::processEvents();
      bestTimes.push_back(timed([&] { runBest(c, false); }));
    }
    const double a = median(appTimes), b = median(bestTimes);
    std::printf("%s %s: app %.1f ms, best %.1f ms, ratio %.2f, rows %d, first screen %.1f ms\n",
                qPrintable(c.page), qPrintable(c.name), a, b, b > 0 ? a / b : 0.0, rows,
                median(firstScreenTimes));
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("VEK_BENCH_PEAK_MEMORY"))
      std::printf("peak memory %s %s: %ld MB\n", qPrintable(c.page), qPrintable(c.name),
                  peakMemoryKb() / 1024);
  }
  return failures ? 1 : 0;
}

}  // namespace bench
