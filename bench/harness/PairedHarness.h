#pragma once
// The paired benchmark harness: each case times a page's whole
// "Applica Filtro" (compose, open, calculated fields, the grid's rows
// ordered and its first screen of cells computed) beside the best plain
// SQLite statement written for the same rows, in the same run, after
// checking that both give the same rows. One line per case:
//
//   products crop-Melo: app 84.2 ms, best 71.0 ms, ratio 1.19, rows 3423, first screen 40.1 ms
//
// "first screen" is the time from the start of the apply to the moment the
// page's first grid has its rows ordered and the cells of its first screen
// computed (the first ComputeFirstScreen of the run), in the same run as
// "app". With VEK_BENCH_PEAK_MEMORY set, each case also prints the
// process's peak resident memory after it ran:
//
//   peak memory mrl node-Ortaggi: 310 MB
//
// The archive is the full-size one `vekdbbuild --scale` writes; its path
// comes from VEK_BENCH_ARCHIVE, else "rodavu_scale.db" beside the program.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class Database;
class GridData;
class MemTable;
class TDM;

namespace bench {

// The archive opened as the client opens it: the installation beside the
// program, the embedded engine with its functions, the data module.
class BenchArchive {
 public:
  // Opens the archive (a QCoreApplication must exist); exits with a message
  // when it is missing.
  static BenchArchive &instance();
  TDM &dm() { return *dm_; }
  QString connectionName() const;

 private:
  BenchArchive() = default;
  // Kept to the end of the program: the SQL module must outlive them.
  std::unique_ptr<Database> db_;
  std::unique_ptr<TDM> dm_;
};

// A plain statement (SQLite's dialect) and how its rows are keyed: the
// values of the key columns (by name) joined with "|", after the prefix.
struct BestStatement {
  QString sql;
  QStringList keyColumns;
  QString keyPrefix;
};

struct PairedCase {
  QString page;  // "products"
  QString name;  // "crop-Melo"
  // The page's whole apply; returns the key of each listed row, unless
  // keys is set.
  std::function<QStringList()> app;
  // The best plain statements for the same rows (a page that opens two
  // lists has two).
  std::vector<BestStatement> best;
  // When set, the keys of the listed rows, read after app outside the
  // timing (as the best statements' keys are).
  std::function<QStringList()> keys = {};
};

// The key of each record of a list: the fields' texts joined with "|".
QStringList RowKeys(const MemTable &list, const QStringList &fields);
// The grid's rows in order and the texts of its first screen of visible
// cells, as the grid computes them before the user sees the list; the first
// call in an app run marks the run's first screen. Then what the event loop
// does next (the last list freed, a part read) and the rest of a list read
// in parts.
void ComputeFirstScreen(GridData &grid);

// Checks each case, times it (median of `repetitions` runs of each side,
// alternating, after one warm-up), prints its line. Returns 0, or 1 when a
// case's rows differ from its best statement's.
int RunPairedCases(const std::vector<PairedCase> &cases, int repetitions = 7);

}  // namespace bench
