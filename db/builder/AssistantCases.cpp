// The products of the treatment assistant's cases: four fictitious
// products on the wine grapes (Vite da vino, 0151020) whose label doses
// carry every limit the plan's "Vincoli" text shows. The list is documented
// in db/README.md; keep the two in step.
//
//   Vitesana Rame WG     copper hydroxide, organic, safety distances; one
//                        dose on downy mildew with both maximum doses, 4
//                        treatments a year (A), interval 7 - 10 days, a
//                        maximum quantity and a dose expiry; interval 21 d
//   Zolfovite 80 WG      sulphur, organic; registered on the group "Uve"
//                        above the crop (interval 5 d); one dose on powdery
//                        mildew, 8 treatments a cycle (C), interval 7 days
//                        without an upper bound
//   Botrivin Duo WG      cyprodinil + fludioxonil, not organic; two doses on
//                        grey mould: 1 a season (S), and 2 in three years
//                        (T) 21 - 28 days apart; interval 7 d
//   Peronix Emergenza SC azoxystrobin, not organic, safety distances, an
//                        emergency authorisation running; one dose on downy
//                        mildew, 2 in two years (D), both maximum doses, a
//                        maximum quantity, the dose expiry of the
//                        authorisation; interval 28 d in the field and 21 d
//                        in greenhouses ("28c 21s")
#include <QDate>

#include "ArchiveGenerator.h"
#include "Common/VekError.h"

namespace {

struct AssistantDose {
  const char *adversity;
  double doseMin, doseMax;
  const char *unit;
  double dose2Min, dose2Max;
  const char *unit2;
  double quantityMax;
  const char *quantityUnit;
  int maxTreatments;
  const char *period;
  int intervalMin, intervalMax;
  const char *cropStage;
  const char *expiry;
  bool emergency;
};

struct AssistantCase {
  const char *name;
  const char *regNumber;  // the first free number from here
  const char *formulation;
  bool liquid;
  std::vector<std::pair<const char *, double>> components;  // substance, % or g/l
  bool organic, bufferZone;
  const char *emergencyCode;  // running from regDate for 120 days
  const char *regDate;
  const char *warning;
  QStringList pictograms, phrases;
  const char *plantProduct;
  int interval, greenhouse;  // -1: none
  std::vector<AssistantDose> doses;
};

const std::vector<AssistantCase> &assistantCases() {
  static const std::vector<AssistantCase> list = {
      {"Vitesana Rame WG",
       "17201",
       "WG",
       false,
       {{"SA0012", 30}},
       true,
       true,
       "",
       "2021-03-15",
       "A",
       {"GHS09"},
       {"H410", "EUH401"},
       "0151020",
       21,
       -1,
       {{"AV0001", 1.5, 2.5, "KGHA", 150, 250, "GHL", 10, "KGHA", 4, "A", 7, 10, "B53",
         "2027-06-30", false}}},
      {"Zolfovite 80 WG",
       "17202",
       "WG",
       false,
       {{"SA0013", 80}},
       true,
       false,
       "",
       "2018-05-02",
       "A",
       {"GHS07"},
       {"H315", "EUH401"},
       "0151000",
       5,
       -1,
       {{"AV0002", 3, 7.5, "KGHA", 0, 0, "", 0, "", 8, "C", 7, 0, "TUT", "", false}}},
      {"Botrivin Duo WG",
       "17203",
       "WG",
       false,
       {{"SA0007", 37.5}, {"SA0008", 25}},
       false,
       false,
       "",
       "2019-09-10",
       "A",
       {"GHS07", "GHS09"},
       {"H317", "H410", "EUH401"},
       "0151020",
       7,
       -1,
       {{"AV0003", 0.8, 1.2, "KGHA", 0, 0, "", 0, "", 1, "S", 0, 0, "B60", "", false},
        {"AV0003", 0.8, 1, "KGHA", 0, 0, "", 0, "", 2, "T", 21, 28, "B81", "", false}}},
      {"Peronix Emergenza SC",
       "17204",
       "SC",
       true,
       {{"SA0001", 250}},
       false,
       true,
       "AE2026D",
       "2026-10-15",
       "A",
       {"GHS09"},
       {"H410", "EUH401"},
       "0151020",
       28,
       21,
       {{"AV0001", 0.8, 1, "LHA", 80, 100, "MLHL", 2, "LHA", 2, "D", 10, 0, "B53", "2027-02-12",
         true}}},
  };
  return list;
}

}  // namespace

int ArchiveGenerator::assistantCaseCount() {
  return int(assistantCases().size());
}

ArchiveGenerator::Product ArchiveGenerator::assistantCase(int index, const QString &code) {
  const AssistantCase &c = assistantCases().at(size_t(index));
  Product p;
  p.code = code;
  p.name = uniqueName(QString::fromLatin1(c.name));
  if (p.name != QLatin1String(c.name))
    throw VekError(QStringLiteral("Nome del prodotto %1 già usato").arg(QLatin1String(c.name)));
  for (int number = QString::fromLatin1(c.regNumber).toInt();; ++number) {
    const QString candidate = QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
    if (usedRegNumbers_.contains(candidate)) continue;
    usedRegNumbers_.insert(candidate);
    p.regNumber = candidate;
    break;
  }
  p.regDate = QString::fromLatin1(c.regDate);
  p.holder = holders_.value(index % qMax(1, int(holders_.size())));
  p.formulation = formulationCode_.value(QString::fromLatin1(c.formulation));
  p.liquid = c.liquid;
  for (const auto &[substanceCode, amount] : c.components) {
    const SubstanceFact *s = substance(QString::fromLatin1(substanceCode));
    if (!s) throw VekError(QStringLiteral("Sostanza %1 inesistente").arg(substanceCode));
    Component component;
    component.substance = s->code;
    component.compType = s->compTypes.isEmpty() ? QString() : s->compTypes.first();
    if (c.liquid)
      component.gramsPerLitre = amount;
    else
      component.percent = amount;
    p.components.push_back(component);
    for (const QString &t : s->types)
      if (!p.types.contains(t)) p.types << t;
  }
  p.organic = c.organic;
  p.bufferZone = c.bufferZone;
  p.onSale = true;
  p.emergencyCode = QString::fromLatin1(c.emergencyCode);
  if (!p.emergencyCode.isEmpty()) {
    p.emergencyExpiry =
        QDate::fromString(p.regDate, Qt::ISODate).addDays(120).toString(Qt::ISODate);
    p.emergencyRunning = true;
  }
  p.warning = QString::fromLatin1(c.warning);
  p.pictograms = c.pictograms;
  p.phrases = c.phrases;
  if (!distributors_.isEmpty()) {
    p.distributors << distributors_.value(index % int(distributors_.size()));
    p.catalogueUrls << QString();
  }
  p.packaging = c.liquid ? QStringLiteral("Flacone da 1 l; tanica da 5 l")
                         : QStringLiteral("Sacchetto da 1 kg; sacco da 10 kg");

  Use u;
  u.pv = pvByCode_.value(QString::fromLatin1(c.plantProduct));
  if (u.pv == 0)
    throw VekError(QStringLiteral("Prodotto vegetale %1 inesistente").arg(c.plantProduct));
  u.useType = QStringLiteral("C");
  u.productType = p.types.first();
  u.interval = c.interval;
  u.greenhouse = c.greenhouse;
  for (const AssistantDose &x : c.doses) {
    Dose d;
    d.adversity = QString::fromLatin1(x.adversity);
    d.doseMin = x.doseMin;
    d.doseMax = x.doseMax;
    d.unit = QString::fromLatin1(x.unit);
    d.dose2Min = x.dose2Min;
    d.dose2Max = x.dose2Max;
    d.unit2 = QString::fromLatin1(x.unit2);
    d.waterMin = 500;
    d.waterMax = 1000;
    d.quantityMax = x.quantityMax;
    d.quantityUnit = QString::fromLatin1(x.quantityUnit);
    d.maxTreatments = x.maxTreatments;
    d.period = QString::fromLatin1(x.period);
    d.intervalMin = x.intervalMin;
    d.intervalMax = x.intervalMax;
    d.site = QStringLiteral("C");
    d.method = QStringLiteral("IRR");
    d.cropStage = QString::fromLatin1(x.cropStage);
    d.expiry = QString::fromLatin1(x.expiry);
    d.emergency = x.emergency;
    u.doses.push_back(d);
  }
  p.uses.push_back(u);
  return p;
}
