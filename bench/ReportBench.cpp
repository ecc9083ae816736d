// Printing on the full-size archive:
// - sheets-200: the sheets of every product of a 200-product list, each
//   read through the print walk (record, distributors, composition,
//   summary of uses), declared and painted by the band engine into a PDF;
// - list-organic: the product list of the organic products (standard
//   form), its compositions and companies read for all rows at once.
// One line per case:
//
//   reports sheets-200: prepare 410.2 ms, pdf 380.5 ms, total 790.7 ms, pages 214
//
// Median of VEK_BENCH_REPETITIONS runs (default 5).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Common/SqlQuery.h"
#include "data/TDM.h"
#include "harness/PairedHarness.h"
#include "products/ProductDataPages.h"
#include "products/ProductPageData.h"
#include "products/ProductSheetPrint.h"
#include "reports/TdmStp.h"
#include "reports/widgets/BandReportPainter.h"

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  bench::BenchArchive &archive = bench::BenchArchive::instance();
  const int repetitions = std::max(1, qEnvironmentVariableIntValue("VEK_BENCH_REPETITIONS"));
  const int runs = qEnvironmentVariableIsSet("VEK_BENCH_REPETITIONS") ? repetitions : 5;

  // 200 listed products with uses, spread over the archive.
  SqlQuery list(QStringLiteral("qPr"), nullptr, archive.connectionName());
  list.setSql({QStringLiteral("select p.COD_PRODOTTO from PRODOTTI p"),
               QStringLiteral("where exists (select 1 from IMPIEGHI_PR i"),
               QStringLiteral("  where i.COD_PRODOTTO = p.COD_PRODOTTO and i.IMPIEGO = 1)"),
               QStringLiteral("order by p.COD_PRODOTTO limit 200 offset 1000")});
  list.open();
  TDM &dm = archive.dm();
  ProductSheet shown(archive.connectionName());
  TdmStp stp(dm);
  QTemporaryDir dir;
  std::vector<double> prepare, pdf, total;
  int pages = 0;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    ProductSheetPrintWalk walk(
        list, shown, archive.connectionName(),
        [&dm](const QString &code) { return dm.ProductPictograms(code); },
        [&dm](const QString &code) { return dm.ProductHPhrases(code); });
    stp.actStpMultiSchedaPr(walk);
    const double prepared = timer.nsecsElapsed() / 1e6;
    pages = report::WriteReportPdf(stp.lastReport(), dir.filePath(QStringLiteral("sheets.pdf")));
    const double all = timer.nsecsElapsed() / 1e6;
    prepare.push_back(prepared);
    pdf.push_back(all - prepared);
    total.push_back(all);
  }
  std::printf("reports sheets-%d: prepare %.1f ms, pdf %.1f ms, total %.1f ms, pages %d\n",
              list.recordCount(), Median(prepare), Median(pdf), Median(total), pages);

  // The organic products listed by the product filter.
  ProductPageData data(archive.connectionName());
  ProductDataPages listPages(data,
                             {[&data] {
                                return MixtureChoice{data.groupByMixture(), QString(), QString()};
                              },
                              [&dm](const QString &code) { return dm.ProductPictograms(code); },
                              [&dm](const QString &code) { return dm.ProductHPhrases(code); }});
  ProductFilterState organic;
  organic.cbPrBio = true;
  bool saveQuery = false;
  data.applyFilter(organic, saveQuery);
  prepare.clear();
  pdf.clear();
  total.clear();
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    stp.StampaElencoPr(0, data.qPr, data.reportFilterLines(), QString());
    const double prepared = timer.nsecsElapsed() / 1e6;
    pages = report::WriteReportPdf(stp.lastReport(), dir.filePath(QStringLiteral("list.pdf")));
    const double all = timer.nsecsElapsed() / 1e6;
    prepare.push_back(prepared);
    pdf.push_back(all - prepared);
    total.push_back(all);
  }
  std::printf(
      "reports list-organic: prepare %.1f ms, pdf %.1f ms, total %.1f ms, rows %d, pages %d\n",
      Median(prepare), Median(pdf), Median(total), data.qPr.recordCount(), pages);
  return 0;
}
