#pragma once
// A register in a temporary folder with a farm of two vine parcels in
// Emilia-Romagna (integrated farming), and the five treatments of a new
// user's season on the demo archive: a copper treatment, the same product
// four days later (the label asks for seven), the same again above the
// label's dose, sulphur against downy mildew (the region does not admit
// it), and a treatment on the second parcel.
#include <QTemporaryDir>

#include "assistant/AssistantArchiveFixture.h"
#include "register/RegisterStore.h"

namespace asstest {

inline const QString kVitesanaCode = QStringLiteral("10241");   // 2,5 kg/ha, 7-10 days
inline const QString kZolfoviteCode = QStringLiteral("10242");  // not against downy mildew
inline const QString kBotrivinCode = QStringLiteral("10243");
inline const QString kDownyMildew = QStringLiteral("AV0001");
inline const QString kGreyMould = QStringLiteral("AV0003");

inline RegisterLocation RegisterIn(const QTemporaryDir &dir) {
  RegisterLocation location;
  location.sqliteFile = dir.filePath(QStringLiteral("registro.db"));
  return location;
}

inline Parcel VineParcelOf(const Farm &farm, const QString &name, const QString &identifier) {
  Parcel p;
  p.farmId = farm.row.id;
  p.name = name;
  p.parcelIdentifier = identifier;
  p.areaHa = 2.5;
  p.regionCode = QStringLiteral("08");
  p.regionName = QStringLiteral("Emilia-Romagna");
  p.farmingType = QStringLiteral("I");
  p.cropId = kVite;
  p.cropName = QStringLiteral("Vite da vino");
  p.eppoCode = QStringLiteral("VITVI");
  p.plannedHarvest = QDate(2026, 9, 15);
  return p;
}

inline Treatment VineTreatment(const QString &day, const QString &product, const QString &name,
                               const QString &adversity, double dose) {
  Treatment t;
  t.start = QDateTime(QDate::fromString(day, Qt::ISODate), QTime(8, 30));
  t.productCode = product;
  t.productName = name;
  t.registrationNumber = product;
  t.cropId = kVite;
  t.cropName = QStringLiteral("Vite da vino");
  t.eppoCode = QStringLiteral("VITVI");
  t.adversityCode = adversity;
  t.doseHa = dose;
  t.doseUnitCode = QStringLiteral("KGHA");
  t.doseUnit = QStringLiteral("kg/ha");
  t.surfaceHa = 2.5;
  t.quantityTotal = dose * 2.5;
  t.bbchCode = QStringLiteral("60");
  t.operatorName = QStringLiteral("Mario Rossi");
  return t;
}

// The four treatments of the first parcel, in the order of the story.
inline QList<Treatment> FirstParcelSeason() {
  return {VineTreatment("2026-05-01", kVitesanaCode, "Vitesana Rame WG", kDownyMildew, 2),
          VineTreatment("2026-05-05", kVitesanaCode, "Vitesana Rame WG", kDownyMildew, 2),
          VineTreatment("2026-05-20", kVitesanaCode, "Vitesana Rame WG", kDownyMildew, 3),
          VineTreatment("2026-05-25", kZolfoviteCode, "Zolfovite 80 WG", kDownyMildew, 5)};
}

}  // namespace asstest
