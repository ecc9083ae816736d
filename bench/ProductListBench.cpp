// "Applica Filtro" on the products page over the full-size archive: the
// filter composed, the product list qPr opened with its calculated fields
// and the list grid's rows ordered and the first screen of cells computed.
//
// The archive is the one `vekdbbuild --scale` writes; its path comes from
// VEK_BENCH_ARCHIVE, else "rodavu_scale.db" beside the program. The codec
// alphabet comes from the installation configuration beside the program.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "Common/GridData.h"
#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "data/Database.h"
#include "data/TDM.h"
#include "products/ProductDataPages.h"
#include "products/ProductListGrid.h"
#include "products/ProductPageData.h"

namespace {

const QString kConnection = QStringLiteral("dbBench");

// The page as the client holds it: page data, calculated fields, list grid.
struct ProductsPage {
  explicit ProductsPage(TDM &dm)
      : data(kConnection),
        pages(data, ProductListContext{
                        [this] {
                          return MixtureChoice{data.groupByMixture(), first.key, first.text};
                        },
                        [&dm](const QString &c) { return dm.ProductPictograms(c); },
                        [&dm](const QString &c) { return dm.ProductHPhrases(c); }}) {
    DefineProductListColumns(grid);
    grid.setTable(&data.qPr);
  }

  // What "Applica Filtro" does before the user sees the rows.
  int apply(ProductFilterState state) {
    first = state.cbPrincAtt_Pr;
    bool saveQuery = false;
    data.applyFilter(std::move(state), saveQuery);
    ApplyColumnVisibility(data.lastResult().columnVisibility, {&grid});
    grid.setGroupIndex(QStringLiteral("dbGridPrMiscela"), data.groupByMixture() ? 0 : -1);
    const int rows = grid.rowCount();
    // The first screen of cells.
    for (int row = 0; row < rows && row < 40; ++row)
      for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.columns().at(c).visible)
          benchmark::DoNotOptimize(grid.displayText(grid.recordAt(row), c));
    return rows;
  }

  ProductPageData data;
  ComboChoice first;
  ProductDataPages pages;
  GridData grid;
};

TDM *bench_dm = nullptr;

ProductFilterState cropState() {
  ProductFilterState state;
  state.cbFiltroProdVegePr = true;
  state.TvPr = {true, 107, QStringLiteral("Melo"), 4};
  state.today = QDate::currentDate();
  return state;
}

void run(benchmark::State &state, const ProductFilterState &filter, const QString &adversity) {
  ProductsPage page(*bench_dm);
  page.data.SelectedAdversityCode = adversity;
  int rows = 0;
  for (auto _ : state) rows = page.apply(filter);
  state.counters["rows"] = rows;
}

void BM_Crop(benchmark::State &state) {
  run(state, cropState(), QString());
}

void BM_CropAndAdversity(benchmark::State &state) {
  ProductFilterState filter = cropState();
  filter.edAvversita = QStringLiteral("Carpocapsa");
  run(state, filter, QStringLiteral("AV0040"));
}

void BM_SubstanceInMixtures(benchmark::State &state) {
  ProductFilterState filter;
  filter.cbPrincAtt_Pr = {QStringLiteral("SA0046"), QStringLiteral("Sostanza")};
  filter.saMix = SubstanceMix::InMiscela;
  filter.today = QDate::currentDate();
  run(state, filter, QString());
}

// Reference: the same crop statement opened without calculated fields and
// without the grid (what the database and the row load cost alone).
void BM_CropStatementOnly(benchmark::State &state) {
  ProductPageData data(kConnection);
  bool saveQuery = false;
  for (auto _ : state) data.applyFilter(cropState(), saveQuery);
  state.counters["rows"] = data.qPr.recordCount();
}

}  // namespace

BENCHMARK(BM_CropStatementOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Crop)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CropAndAdversity)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SubstanceInMixtures)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QString folder = QCoreApplication::applicationDirPath();
  QString archive = qEnvironmentVariable("VEK_BENCH_ARCHIVE");
  if (archive.isEmpty()) archive = folder + QStringLiteral("/rodavu_scale.db");
  if (!QFileInfo(archive).isFile()) {
    std::fprintf(stderr, "Archivio non trovato: %s (vekdbbuild --scale --out ...)\n",
                 qPrintable(archive));
    return 1;
  }
  try {
    InstallConfig::load(folder + QStringLiteral("/vekinstall.conf")).apply();
    Database db(kConnection);
    db.open({DatabaseEngine::Embedded, archive, {}, {}, archive});
    QTemporaryDir settings;
    TDM dm(settings.filePath(QStringLiteral("vek.ini")), kConnection);
    QElapsedTimer clock;
    clock.start();
    dm.LoadProductCodeLists();
    std::fprintf(stderr, "LoadProductCodeLists: %lld ms\n", clock.elapsed());
    bench_dm = &dm;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  } catch (const VekError &error) {
    std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    return 1;
  }
  return 0;
}
