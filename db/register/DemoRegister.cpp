#include "DemoRegister.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "register/RegisterStore.h"
#include "season/DoseUnits.h"
#include "season/SeasonCheck.h"
#include "season/UsableProducts.h"

namespace {

class DemoWriter {
 public:
  DemoWriter(const QString &archiveConnection, RegisterStore &store)
      : connection_(archiveConnection), store_(store), checker_(archiveConnection) {}

  void write();

 private:
  struct Crop {
    int id = 0;
    QString name, eppo;
  };
  Crop cropByCode(const QString &code);
  QString productByName(const QString &name);
  QString adversityByName(const QString &name) {
    const QString code = checker_.loader().adversityCodeByName(name);
    if (code.isEmpty()) throw VekError(QStringLiteral("Avversità assente nell'archivio: ") + name);
    return code;
  }
  Parcel parcel(const Farm &farm, const QString &name, const QString &identifier, double area,
                const QString &region, const QString &regionName, const QString &type,
                const Crop &crop, const QString &variety, const QDate &harvest);
  // A treatment with the archive's names, saved at once.
  Treatment treat(const Parcel &parcel, const QString &when, const QString &productCode,
                  const QString &adversityCode, double dose, const QString &unitCode,
                  const QString &bbch, double water = 0);
  void appleSeason(const Parcel &apples, const QString &codlingMoth);

  QString connection_;
  RegisterStore &store_;
  SeasonChecker checker_;
};

DemoWriter::Crop DemoWriter::cropByCode(const QString &code) {
  Crop crop;
  SqlQuery q(QStringLiteral("qDemoCrop"), nullptr, connection_);
  q.setSql(
      {QStringLiteral("select ID_PV, NOME_COLTURA, CODICE_EPPO from PRODOTTI_VEGETALI"),
       QStringLiteral("where CODICE = ") + QuotedStr(code) + QStringLiteral(" and LIVELLO = 4")});
  q.forEachRow([&crop](const QSqlQuery &r) {
    crop.id = r.value(0).toInt();
    crop.name = r.value(1).toString();
    crop.eppo = r.value(2).toString();
  });
  if (crop.id == 0) throw VekError(QStringLiteral("Coltura assente nell'archivio: ") + code);
  return crop;
}

QString DemoWriter::productByName(const QString &name) {
  const QStringList codes = checker_.loader().productCodesByName(name);
  if (codes.isEmpty()) throw VekError(QStringLiteral("Prodotto assente nell'archivio: ") + name);
  return codes.first();
}

Parcel DemoWriter::parcel(const Farm &farm, const QString &name, const QString &identifier,
                          double area, const QString &region, const QString &regionName,
                          const QString &type, const Crop &crop, const QString &variety,
                          const QDate &harvest) {
  Parcel p;
  p.farmId = farm.row.id;
  p.name = name;
  p.parcelIdentifier = identifier;
  p.areaHa = area;
  p.regionCode = region;
  p.regionName = regionName;
  p.farmingType = type;
  p.cropId = crop.id;
  p.cropName = crop.name;
  p.eppoCode = crop.eppo;
  p.variety = variety;
  p.plannedHarvest = harvest;
  return store_.saveParcel(p);
}

Treatment DemoWriter::treat(const Parcel &parcel, const QString &when, const QString &productCode,
                            const QString &adversityCode, double dose, const QString &unitCode,
                            const QString &bbch, double water) {
  const QDateTime start = QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm"));
  if (!start.isValid()) throw VekError(QStringLiteral("Data non valida: ") + when);
  const SeasonFacts facts = checker_.loader().load(parcel, {productCode}, start.date().year());
  Treatment t = ProposedTreatment(parcel, facts, productCode, start.date(), adversityCode);
  t.start = start;
  t.doseHa = dose;
  t.doseUnitCode = unitCode;
  t.doseUnit = facts.unitNames.value(unitCode);
  t.waterHa = water;
  t.quantityTotal = dose * t.surfaceHa;
  t.bbchCode = bbch;
  t.plots = parcel.name;
  t.operatorName = QStringLiteral("Giulia Ferretti");
  t.justification = QStringLiteral("Monitoraggio aziendale");
  t.farmingTypeText = parcel.farmingType == QLatin1String("B") ? QStringLiteral("Biologica")
                      : parcel.farmingType == QLatin1String("I")
                          ? QStringLiteral("Integrata volontaria/SQNPI")
                          : QStringLiteral("Integrata obbligatoria");
  return store_.saveTreatment(t);
}

// On the apples against codling moth: the product with the fewest
// applications allowed by its label used up to that number, then one whose
// regional cap is lower than its label's used up to that cap, both chosen
// by the season check's own answer, so the demo follows the archive.
void DemoWriter::appleSeason(const Parcel &apples, const QString &codlingMoth) {
  const QDate first(2026, 4, 20);
  QList<Treatment> season;
  const QList<ProductAnswer> answers = WhatCanIUse(checker_, apples, season, first, codlingMoth);
  const ProductAnswer *byLabel = nullptr, *byRegion = nullptr;
  for (const ProductAnswer &a : answers) {
    if (!a.usable || a.doseMax <= 0) continue;
    const bool labelFirst =
        a.remainingLabel && (!a.remainingRegional || *a.remainingRegional > *a.remainingLabel);
    if (labelFirst && *a.remainingLabel <= 3 &&
        (!byLabel || *a.remainingLabel < *byLabel->remainingLabel))
      byLabel = &a;
  }
  for (const ProductAnswer &a : answers) {
    if (!a.usable || a.doseMax <= 0 || (byLabel && a.productCode == byLabel->productCode)) continue;
    if (byLabel && a.modesOfAction == byLabel->modesOfAction) continue;
    const bool regionFirst = a.remainingRegional && *a.remainingRegional <= 3 &&
                             (!a.remainingLabel || *a.remainingLabel > *a.remainingRegional);
    if (regionFirst && (!byRegion || *a.remainingRegional < *byRegion->remainingRegional))
      byRegion = &a;
  }
  if (!byLabel || !byRegion)
    throw VekError(QStringLiteral(
        "L'archivio non ha i prodotti per la stagione dimostrativa del melo contro la carpocapsa"));
  // Alternated, a fortnight apart (longer than any label interval of the
  // demo), so no other rule is broken on the way.
  QDate day = first;
  const auto apply = [&](const ProductAnswer &a) {
    const std::optional<DoseUnit> unit = DoseUnitOf(a.doseUnitCode, a.doseUnit);
    const double water = unit && unit->perHectolitre ? 1000 : 0;
    treat(apples, day.toString(Qt::ISODate) + QStringLiteral(" 07:30"), a.productCode, codlingMoth,
          a.doseMax, a.doseUnitCode, QStringLiteral("71"), water);
    day = day.addDays(std::max(15, a.intervalMin + 1));
  };
  int label = *byLabel->remainingLabel, region = *byRegion->remainingRegional;
  while (label > 0 || region > 0) {
    if (label-- > 0) apply(*byLabel);
    if (region-- > 0) apply(*byRegion);
  }
}

void DemoWriter::write() {
  Farm farm;
  farm.name = QStringLiteral("Azienda Dimostrativa");
  farm.taxCode = QStringLiteral("02468135790");
  farm.address = QStringLiteral("Via dei Frutteti 18, 40127 Bologna");
  farm.notes =
      QStringLiteral("Registro dimostrativo: la stagione 2026 viola di proposito le regole.");
  farm = store_.saveFarm(farm);

  const Crop vine = cropByCode(QStringLiteral("0151020"));
  const Crop apple = cropByCode(QStringLiteral("0130010"));
  const QString downy = adversityByName(QStringLiteral("Peronospora della vite"));
  const QString powdery = adversityByName(QStringLiteral("Oidio della vite"));
  const QString grey = adversityByName(QStringLiteral("Muffa grigia"));
  const QString codlingMoth = adversityByName(QStringLiteral("Carpocapsa"));
  const QString copper = productByName(QStringLiteral("Vitesana Rame WG"));
  const QString sulphur = productByName(QStringLiteral("Zolfovite 80 WG"));
  const QString botrivin = productByName(QStringLiteral("Botrivin Duo WG"));
  const QString peronix = productByName(QStringLiteral("Peronix Emergenza SC"));
  const QString revoked = productByName(QStringLiteral("Clorfos 480 EC"));

  // Integrated production in Emilia-Romagna.
  const Parcel vineyard =
      parcel(farm, QStringLiteral("Vigna del Poggio"), QStringLiteral("037006-F12-P345"), 2.5,
             QStringLiteral("08"), QStringLiteral("Emilia-Romagna"), QStringLiteral("I"), vine,
             QStringLiteral("Sangiovese"), QDate(2026, 9, 15));
  treat(vineyard, QStringLiteral("2026-05-02 07:00"), copper, downy, 2, QStringLiteral("KGHA"),
        QStringLiteral("15"));
  // Five days after the first: under the label's 7 (d).
  treat(vineyard, QStringLiteral("2026-05-07 07:00"), copper, downy, 2, QStringLiteral("KGHA"),
        QStringLiteral("53"));
  // 3 kg/ha where the label allows 2,5 (b); copper again (i).
  treat(vineyard, QStringLiteral("2026-05-15 07:00"), copper, downy, 3, QStringLiteral("KGHA"),
        QStringLiteral("57"));
  treat(vineyard, QStringLiteral("2026-05-22 07:00"), sulphur, powdery, 5, QStringLiteral("KGHA"),
        QStringLiteral("61"));
  treat(vineyard, QStringLiteral("2026-05-30 07:00"), copper, downy, 2.5, QStringLiteral("KGHA"),
        QStringLiteral("65"));
  // The fifth copper of the year where the label allows four (c), over
  // its 10 kg/ha a year (f).
  treat(vineyard, QStringLiteral("2026-06-08 07:00"), copper, downy, 2.5, QStringLiteral("KGHA"),
        QStringLiteral("71"));
  // Sulphur against downy mildew: no label dose (a), not in the region's
  // rules (g).
  treat(vineyard, QStringLiteral("2026-06-12 07:00"), sulphur, downy, 5, QStringLiteral("KGHA"),
        QStringLiteral("71"));
  treat(vineyard, QStringLiteral("2026-06-20 07:00"), botrivin, grey, 1, QStringLiteral("KGHA"),
        QStringLiteral("73"));
  treat(vineyard, QStringLiteral("2026-07-18 07:00"), botrivin, grey, 1, QStringLiteral("KGHA"),
        QStringLiteral("77"));
  // A third Botrivin: two in three years on the label (c), two a year for
  // the combination in the region's rules (g).
  treat(vineyard, QStringLiteral("2026-08-12 07:00"), botrivin, grey, 1, QStringLiteral("KGHA"),
        QStringLiteral("79"));
  // 28 days before a harvest planned 18 days later (e).
  treat(vineyard, QStringLiteral("2026-08-28 07:00"), peronix, downy, 1, QStringLiteral("LHA"),
        QStringLiteral("81"));

  // Apples in Emilia-Romagna, mandatory integrated production.
  const Parcel apples =
      parcel(farm, QStringLiteral("Meleto Nord"), QStringLiteral("037006-F14-P102"), 3.2,
             QStringLiteral("08"), QStringLiteral("Emilia-Romagna"), QStringLiteral("C"), apple,
             QStringLiteral("Golden Delicious"), QDate(2026, 9, 20));
  appleSeason(apples, codlingMoth);
  // A product revoked without stocks (a).
  treat(apples, QStringLiteral("2026-08-01 06:30"), revoked, codlingMoth, 1, QStringLiteral("LHA"),
        QStringLiteral("77"));

  // An organic vineyard in Tuscany.
  const Parcel organic =
      parcel(farm, QStringLiteral("Vigna Bio dei Colli"), QStringLiteral("048017-F3-P88"), 1.8,
             QStringLiteral("09"), QStringLiteral("Toscana"), QStringLiteral("B"), vine,
             QStringLiteral("Trebbiano"), QDate(2026, 9, 25));
  treat(organic, QStringLiteral("2026-05-20 06:45"), copper, downy, 2, QStringLiteral("KGHA"),
        QStringLiteral("57"));
  // Not admitted in organic farming (h).
  treat(organic, QStringLiteral("2026-06-25 06:45"), botrivin, grey, 1, QStringLiteral("KGHA"),
        QStringLiteral("75"));
}

}  // namespace

void WriteDemoRegister(const QString &archiveConnection, const QString &registerFile) {
  // Written beside and renamed over the old one: a failure leaves the old
  // register as it was and no half-written file.
  const QString partial = registerFile + QStringLiteral(".tmp");
  QFile::remove(partial);
  try {
    {
      RegisterLocation location;
      location.sqliteFile = partial;
      RegisterStore store(location);
      store.setCurrentUser(QStringLiteral("demo@vek"));
      DemoWriter(archiveConnection, store).write();
    }
    QFile::remove(registerFile);
    if (!QFile::rename(partial, registerFile))
      throw VekError(QStringLiteral("Impossibile scrivere ") + registerFile);
  } catch (...) {
    QFile::remove(partial);
    throw;
  }
}
