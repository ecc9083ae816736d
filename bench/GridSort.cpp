// Sorting and grouping a grid over a large list: the first sort of a
// column (its keys are computed) and a re-sort with the keys ready.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>

#include "Common/GridData.h"
#include "Common/SqlQuery.h"

namespace {

// The rows come from SQLite in one load, as a list query's do.
void fill(SqlQuery &query, int rows) {
  // Multiplying by 7919 modulo the row count scatters the names: 50000 shares no factor with it,
  // so each name occurs once, from Prodotto 7919 to Prodotto 15838 and so on. GRUPPO takes 97
  // values and VALORE runs from 0.0 to 99.9, so both repeat.
  query.setSqlText(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                  "where i < %1) select 'Prodotto ' || ((i * 7919) % %1) as NOME, "
                                  "(i * 31) % 97 as GRUPPO, (i % 1000) / 10.0 as VALORE from n")
                       .arg(rows));
  query.open();
}

void declare(GridData &grid, MemTable &table) {
  grid.setTable(&table);
  grid.addColumn({.name = "cNOME", .fieldName = "NOME"});
  grid.addColumn({.name = "cGRUPPO", .fieldName = "GRUPPO"});
  grid.addColumn({.name = "cVALORE", .fieldName = "VALORE"});
}

void BM_FirstTextSort(benchmark::State &state) {
  SqlQuery table(QStringLiteral("qBench"), nullptr, QStringLiteral("bench"));
  fill(table, int(state.range(0)));
  for (auto _ : state) {
    // A new grid in each pass keeps sort keys from carrying over; building it and its columns is
    // therefore part of the measured time.
    GridData grid;
    declare(grid, table);
    grid.sortBy(QStringLiteral("cNOME"), Qt::AscendingOrder);
    benchmark::DoNotOptimize(grid.rowCount());
  }
}

void BM_ResortAndGroup(benchmark::State &state) {
  SqlQuery table(QStringLiteral("qBench"), nullptr, QStringLiteral("bench"));
  fill(table, int(state.range(0)));
  GridData grid;
  declare(grid, table);
  grid.sortBy(QStringLiteral("cNOME"), Qt::AscendingOrder);
  grid.rowCount();
  bool descending = false;
  for (auto _ : state) {
    // The flag flips first, so odd passes group by GRUPPO and sort descending, while even passes
    // drop the group and sort ascending. The reported time averages both kinds.
    descending = !descending;
    grid.setGroupIndex(QStringLiteral("cGRUPPO"), descending ? 0 : -1);
    grid.sortBy(QStringLiteral("cNOME"), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    benchmark::DoNotOptimize(grid.rowCount());
  }
}

}  // namespace

BENCHMARK(BM_FirstTextSort)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortAndGroup)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // The queries find this database by the connection name bench, so it must be open before the
  // benchmarks run.
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
  db.setDatabaseName(QStringLiteral(":memory:"));
  if (!db.open()) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
