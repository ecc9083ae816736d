// The season check and "Cosa posso usare?" over the full-size archive:
//   season parcel-40       one parcel's season of 40 treatments (target 50 ms)
//   season farm-200x20     a farm of 200 parcels of 20 treatments each, read
//                          from a register file as vekcheck reads it (target 2 s)
//   usable Melo-Carpocapsa the answer for an apple parcel with 15 treatments
//                          this season (target 200 ms)
// Each line gives the median of the whole work beside the archive reads
// alone (a new loader reading the same facts), the floor the check stands on:
//   season parcel-40: check 12.1 ms, reads 8.3 ms, ratio 1.46, findings 97
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "harness/PairedHarness.h"
#include "register/RegisterStore.h"
#include "season/SeasonCheck.h"
#include "season/UsableProducts.h"

namespace {

double MedianMs(int runs, const std::function<void()> &work) {
  work();  // warm-up
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void PrintLine(const char *name, double app, double reads, qsizetype count, const char *what) {
  std::printf("%s: check %.1f ms, reads %.1f ms, ratio %.2f, %s %lld\n", name, app, reads,
              reads > 0 ? app / reads : 0.0, what, static_cast<long long>(count));
  std::fflush(stdout);
}

int CropId(const QString &connection, const QString &code) {
  SqlQuery q(QStringLiteral("qBenchCrop"), nullptr, connection);
  q.setSqlText(QStringLiteral("select ID_PV from PRODOTTI_VEGETALI where CODICE = ") +
               QuotedStr(code) + QStringLiteral(" and LIVELLO = 4"));
  q.open();
  return q.isEmpty() ? 0 : q.recordValue(0, 0).toInt();
}

// Treatments with the products that have label doses on the crop, one every
// few days from March, cycling through the products and their adversities.
QList<Treatment> MadeSeason(SeasonChecker &checker, const Parcel &parcel, int count, int season) {
  QList<Treatment> treatments;
  const QStringList adversities = {QStringLiteral("AV0040"), QStringLiteral("AV0004"),
                                   QStringLiteral("AV0006"), QStringLiteral("AV0001")};
  QList<QPair<QString, QString>> pairs;
  for (const QString &a : adversities)
    for (const QString &p : checker.loader().productsWithDoseAgainst(parcel.cropId, a))
      pairs << qMakePair(p, a);
  if (pairs.isEmpty()) return treatments;
  QDate day(season, 3, 1);
  for (int i = 0; i < count; ++i) {
    const auto &[product, adversity] = pairs.at((i * 7) % pairs.size());
    const SeasonFacts facts = checker.loader().load(parcel, {product}, season);
    Treatment t = ProposedTreatment(parcel, facts, product, day, adversity);
    t.row.id = i + 1;
    t.start = QDateTime(day, QTime(8, 0));
    treatments << t;
    day = day.addDays(5);
  }
  return treatments;
}

Parcel MadeParcel(int id, int cropId, const QString &region, const QString &type) {
  Parcel p;
  p.row.id = id;
  p.name = QStringLiteral("Particella %1").arg(id);
  p.areaHa = 1.5;
  p.regionCode = region;
  p.farmingType = type;
  p.cropId = cropId;
  p.plannedHarvest = QDate(2026, 9, 20);
  return p;
}

}  // namespace

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  bench::BenchArchive &archive = bench::BenchArchive::instance();
  const QString connection = archive.connectionName();
  const int runs = qEnvironmentVariableIntValue("VEK_BENCH_REPETITIONS") > 0
                       ? qEnvironmentVariableIntValue("VEK_BENCH_REPETITIONS")
                       : 7;
  const QString only = qEnvironmentVariable("VEK_BENCH_CASE");
  const int apple = CropId(connection, QStringLiteral("0130010"));
  const int vine = CropId(connection, QStringLiteral("0151020"));
  const int pear = CropId(connection, QStringLiteral("0130020"));
  const int peach = CropId(connection, QStringLiteral("0140030"));

  // One parcel's season of 40 treatments; the check after a change, with
  // a new checker (nothing read before).
  if (only.isEmpty() || only == QLatin1String("parcel-40")) {
    SeasonChecker maker(connection);
    const Parcel parcel = MadeParcel(1, apple, QStringLiteral("08"), QStringLiteral("I"));
    const QList<Treatment> season = MadeSeason(maker, parcel, 40, 2026);
    QSet<QString> products;
    for (const Treatment &t : season) products.insert(t.productCode);
    qsizetype findings = 0;
    const double check = MedianMs(runs, [&] {
      SeasonChecker checker(connection);
      findings = checker.check(parcel, season, 2026).size();
    });
    const double reads = MedianMs(runs, [&] {
      SeasonFactsLoader loader(connection);
      loader.load(parcel, products, 2026);
    });
    PrintLine("season parcel-40", check, reads, findings, "findings");
  }

  // A farm of 200 parcels on four crops in two regions, 20 treatments
  // each, read from a register file and checked as vekcheck does.
  if (only.isEmpty() || only == QLatin1String("farm-200x20")) {
    QTemporaryDir dir;
    RegisterLocation location;
    location.sqliteFile = dir.filePath(QStringLiteral("registro.db"));
    RegisterStore store(location);
    Farm farm;
    farm.name = QStringLiteral("Azienda Grande");
    farm = store.saveFarm(farm);
    SeasonChecker maker(connection);
    const int crops[] = {apple, vine, pear, peach};
    for (int i = 0; i < 200; ++i) {
      Parcel p = MadeParcel(0, crops[i % 4], i % 2 ? QStringLiteral("08") : QStringLiteral("03"),
                            i % 5 ? QStringLiteral("I") : QStringLiteral("C"));
      p.row = RowStamp{};
      p.farmId = farm.row.id;
      p.name = QStringLiteral("Particella %1").arg(i + 1);
      p = store.saveParcel(p);
      for (Treatment t : MadeSeason(maker, p, 20, 2026)) {
        t.row = RowStamp{};
        t.parcelId = p.row.id;
        store.saveTreatment(t);
      }
    }
    qsizetype findings = 0;
    const auto farmCheck = [&](bool check) {
      SeasonChecker checker(connection);
      findings = 0;
      for (const Parcel &p : store.parcels(farm.row.id)) {
        QList<Treatment> treatments;
        for (int year = 2024; year <= 2026; ++year) treatments << store.treatments(p.row.id, year);
        if (check) {
          findings += checker.check(p, treatments, 2026).size();
        } else {
          QSet<QString> products;
          for (const Treatment &t : treatments) products.insert(t.productCode);
          checker.loader().load(p, products, 2026);
        }
      }
    };
    const double check = MedianMs(std::max(3, runs / 2), [&] { farmCheck(true); });
    const qsizetype all = findings;
    const double reads = MedianMs(std::max(3, runs / 2), [&] { farmCheck(false); });
    PrintLine("season farm-200x20", check, reads, all, "findings");
  }

  // "Cosa posso usare?" for apple against codling moth after 15 treatments.
  if (only.isEmpty() || only == QLatin1String("usable-Melo-Carpocapsa")) {
    SeasonChecker maker(connection);
    const Parcel parcel = MadeParcel(1, apple, QStringLiteral("08"), QStringLiteral("I"));
    const QList<Treatment> season = MadeSeason(maker, parcel, 15, 2026);
    const QString codlingMoth = maker.loader().adversityCodeByName(QStringLiteral("Carpocapsa"));
    qsizetype products = 0;
    const double answer = MedianMs(runs, [&] {
      SeasonChecker checker(connection);
      products = WhatCanIUse(checker, parcel, season, QDate(2026, 6, 20), codlingMoth).size();
    });
    const double reads = MedianMs(runs, [&] {
      SeasonFactsLoader loader(connection);
      const QStringList codes = loader.productsWithDoseAgainst(parcel.cropId, codlingMoth);
      QSet<QString> all(codes.cbegin(), codes.cend());
      for (const Treatment &t : season) all.insert(t.productCode);
      loader.load(parcel, all, 2026);
    });
    PrintLine("usable Melo-Carpocapsa", answer, reads, products, "products");
  }
  return 0;
}
