#pragma once
// A vine parcel of the demo archive and the treatments of its season, for
// the rule tests: the assistant's four products on the wine grapes
// (Vitesana Rame WG, Zolfovite 80 WG, Botrivin Duo WG, Peronix Emergenza
// SC), whose label doses carry every limit the rules compare.
#include <QDateTime>

#include "register/RegisterTypes.h"
#include "season/SeasonCheck.h"
#include "support/DemoDataModule.h"

namespace seasontest {

// Products and adversities of the assistant's cases.
inline const QString kVitesana =
    QStringLiteral("10241");  // copper, 2,5 kg/ha, 4 A, 7-10 d, 10 kg/ha, IS 21
inline const QString kZolfovite = QStringLiteral("10242");  // sulphur, 7,5 kg/ha, 8 C, 7 d, IS 5
inline const QString kBotrivin = QStringLiteral("10243");   // cyprodinil + fludioxonil, 1 S / 2 T
inline const QString kPeronix = QStringLiteral("10244");    // azoxystrobin, emergency, 2 D, IS 28
inline const QString kDownyMildew = QStringLiteral("AV0001");
inline const QString kPowderyMildew = QStringLiteral("AV0002");
inline const QString kGreyMould = QStringLiteral("AV0003");
constexpr int kVine = 115;  // Vite da vino, 0151020
inline const QString kEmiliaRomagna = QStringLiteral("08");

inline Parcel VineParcel(const QString &farmingType = QStringLiteral("I"),
                         const QString &region = kEmiliaRomagna) {
  Parcel p;
  p.row.id = 1;
  p.name = QStringLiteral("Vigna del Poggio");
  p.areaHa = 2.5;
  p.regionCode = region;
  p.farmingType = farmingType;
  p.cropId = kVine;
  p.cropName = QStringLiteral("Vite da vino");
  p.plannedHarvest = QDate(2026, 9, 15);
  return p;
}

inline QString ProductNameOf(const QString &code) {
  if (code == kVitesana) return QStringLiteral("Vitesana Rame WG");
  if (code == kZolfovite) return QStringLiteral("Zolfovite 80 WG");
  if (code == kBotrivin) return QStringLiteral("Botrivin Duo WG");
  if (code == kPeronix) return QStringLiteral("Peronix Emergenza SC");
  return code;
}

// A treatment on the vine at 08:00 of the day, ids in the order made.
inline Treatment Treat(const QString &day, const QString &product, const QString &adversity,
                       double dose, const QString &unitCode = QStringLiteral("KGHA"),
                       double water = 0) {
  static qint64 nextId = 1;
  Treatment t;
  t.row.id = nextId++;
  t.parcelId = 1;
  t.start = QDateTime(QDate::fromString(day, Qt::ISODate), QTime(8, 0));
  t.productCode = product;
  t.productName = ProductNameOf(product);
  t.cropId = kVine;
  t.cropName = QStringLiteral("Vite da vino");
  t.adversityCode = adversity;
  t.doseHa = dose;
  t.doseUnitCode = unitCode;
  t.surfaceHa = 2.5;
  t.waterHa = water;
  t.quantityTotal = dose * 2.5;
  return t;
}

// The findings of one rule for the treatment with that id.
inline SeasonFindings Of(const SeasonFindings &all, const Treatment &t, QChar rule) {
  SeasonFindings some;
  for (const SeasonFinding &f : all)
    if (f.treatmentId == t.row.id && f.rule == rule) some << f;
  return some;
}

}  // namespace seasontest

#define SEASONTEST_REQUIRE_ARCHIVE(archive) VEKTEST_REQUIRE_DEMO(archive)
