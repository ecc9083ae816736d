// The special-case products of the demo archive: the first products (codes
// 10001 onwards) are written so that every state the pages show has a row.
// The list is documented in db/README.md; keep the two in step.
#include <QDate>

#include "ArchiveGenerator.h"

namespace {

// The row's position is the case index, counted from 0: row 0 is product 10001, row 33 is 10034.
struct Case {
  const char *name;
  QStringList substances;
};

// A row's place ties it to the case of the same number in applyCase, so inserting or removing one
// in the middle shifts everything after it. The list is built on the first call and shared from
// then on.
const std::vector<Case> &cases() {
  static const std::vector<Case> list = {
      {"Vignarame Blu", {"SA0011"}},                     // 10001 organic, reg. n. 00123 of 2020
      {"Tiamix 25 WG", {"SA0031"}},                      // 10002 revoked, stocks usable
      {"Clorfos 480 EC", {"SA0038"}},                    // 10003 revoked, no stocks
      {"Suzukill 480 SC", {"SA0033"}},                   // 10004 emergency use running
      {"Cimistop 100 CS", {"SA0026"}},                   // 10005 emergency use ended
      {"Ortoverde 250 SC", {"SA0001"}},                  // 10006 not in the catalogue
      {"Strobiduo", {"SA0001", "SA0002"}},               // 10007 two substances, one MoA code
      {"Triplex Mais", {"SA0050", "SA0048", "SA0049"}},  // 10008 three substances
      {"Erbasol Duo", {"SA0045", "SA0054"}},             // 10009 360 g/l and 20 %
      {"Zolfobagnato Special", {"SA0013", "SA0025"}},    // 10010 0 g/l, and no amount at all
      {"Tossifos 7", {"SA0026", "SA0037"}},              // 10011 seven pictograms
      {"Petrolux EC", {"SA0042"}},                       // 10012 pictograms GHS02, GHS07
      {"Pomodoro Shield", {"SA0019"}},                   // 10013 every interval marker
      {"Pomoval Duo", {"SA0016"}},                       // 10014 group and crop registration
      {"Fruttiplus WG", {"SA0005"}},                     // 10015 different interval, notes
      {"Cuprofix 20", {"SA0012"}},                       // 10016 expired and expiring doses
      {"Giardino Facile", {"SA0028"}},                   // 10017 PFnPO, PFnPE, buffer zones
      {"Nuovabio", {"SA0024"}},                          // 10018 classification in progress
      {"Classico 80 WP", {"SA0016"}},                    // 10019 warning "Irritante"
      {"Ortoverde 250 SC", {"SA0001"}},                  // 10020 parallel import, same name
      {"Bagnafix", {"SA0070"}},                          // 10021 adjuvant
      {"Propolvit", {"SA0067"}},                         // 10022 corroborant
      {"Diradafrut", {"SA0063"}},                        // 10023 growth regulator
      {"Conciagran FS", {"SA0008"}},                     // 10024 seed treatment
      {"Magazzino Protect", {"SA0027"}},                 // 10025 stored produce, empty stores
      {"Nemaflu Suolo", {"SA0010"}},                     // 10026 soil use
      {"Ferrovia Clean", {"SA0045"}},                    // 10027 non-crop area
      {"Oidiostop", {"SA0006"}},                         // 10028 revoked, substance authorised
      {"Lumachex Bio", {"SA0060"}},                      // 10029 molluscicide bait
      {"Confusal CP", {"SA0043"}},                       // 10030 pheromone dispensers
      {"Larvatox Bio", {"SA0039"}},                      // 10031 microbial insecticide
      {"Zeoprotect", {"SA0068"}},                        // 10032 corroborant powder
      {"Botrix Duo", {"SA0007", "SA0008"}},              // 10033 classic two-way mixture
      {"Formula Storica", {"SA0016"}},                   // 10034 no composition recorded
  };
  return list;
}

void setIntervals(ArchiveGenerator::Use &u, int field, int greenhouse) {
  u.interval = field;
  u.greenhouse = greenhouse;
}

}  // namespace

int ArchiveGenerator::caseCount() {
  return int(cases().size());
}

// An index outside the table gives an empty list, so this can be asked about any index.
QStringList ArchiveGenerator::caseComposition(int index) {
  return index >= 0 && index < caseCount() ? cases()[size_t(index)].substances : QStringList();
}

// Overwrites parts of a product that is already filled in; what a case doesn't mention keeps its
// earlier value. Unlike caseComposition it has no bounds check, so index must lie from 0 to
// caseCount() - 1. Some cases use p.types.first(), p.uses.front() or fixed component positions,
// which must exist.
void ArchiveGenerator::applyCase(int index, Product &p, Random &r) {
  const QString caseName = QString::fromLatin1(cases()[size_t(index)].name);
  usedNames_.insert(caseName.toLower());
  p.name = caseName;
  // Makes the product a current one on sale, without revocation, emergency or parallel-import
  // data. It has to run before a case sets those fields, or it would wipe them. organicOk true
  // leaves the organic flag as it was; it doesn't set it.
  const auto plain = [&](bool organicOk) {
    p.revoked = false;
    p.stocks = false;
    p.onSale = true;
    p.revocation.clear();
    p.saleEnd.clear();
    p.useEnd.clear();
    p.emergencyCode.clear();
    p.emergencyExpiry.clear();
    p.emergencyRunning = false;
    p.parallelImport = false;
    if (!organicOk) p.organic = false;
  };
  // Builds a use with one dose and returns it; the caller adds it to p.uses. makeDose receives
  // both product and use, so crop, types and intervals are filled in first, and a case that
  // changes the formulation does so before calling this.
  const auto onlyUse = [&](const QString &code, const QString &type, int field, int greenhouse,
                           const QString &adversity) {
    Use u;
    u.pv = pvByCode_.value(code);
    u.useType = type;
    u.productType = p.types.first();
    setIntervals(u, field, greenhouse);
    u.doses.push_back(makeDose(p, u, adversity, r));
    return u;
  };
  // Sets the code only; p.liquid doesn't follow, so cases that need a certain state set it
  // themselves.
  const auto formulation = [&](const char *sigla) {
    p.formulation = formulationCode_.value(QString::fromLatin1(sigla));
  };

  switch (index) {
    case 0:
      plain(true);
      p.regNumber = QStringLiteral("00123");
      p.regDate = QStringLiteral("2020-06-15");
      p.warning = QStringLiteral("N");
      p.pictograms.clear();
      p.phrases = {QStringLiteral("EUH401")};
      break;
    // plain isn't called, so emergency and import fields stay as they came. stocks is stored, not
    // worked out from the dates: here use ends in 2027, while in the next case it ended in 2020
    // and stocks is false.
    case 1:
      p.revoked = p.stocks = true;
      p.onSale = false;
      p.revocation = QStringLiteral("2019-04-30");
      p.saleEnd = QStringLiteral("2026-10-31");
      p.useEnd = QStringLiteral("2027-04-30");
      break;
    case 2:
      p.revoked = true;
      p.stocks = false;
      p.onSale = false;
      p.revocation = QStringLiteral("2020-01-16");
      p.saleEnd = QStringLiteral("2020-02-16");
      p.useEnd = QStringLiteral("2020-04-16");
      break;
    case 3:
      plain(true);
      p.emergencyCode = QStringLiteral("AE2026A");
      p.regDate = QStringLiteral("2026-10-01");
      p.emergencyExpiry = QStringLiteral("2027-01-28");
      // Set by hand, not derived from the dates. The present day of the archive must fall between
      // 2026-10-01 and 2027-01-28 for this case to be running and the next one, which expired on
      // 2026-07-30, to be over; move the dates of both together.
      p.emergencyRunning = true;
      // The mark is also kept on each dose, so setting the product fields alone would leave the
      // two out of step.
      for (Use &u : p.uses)
        for (Dose &d : u.doses) d.emergency = true;
      break;
    case 4:
      plain(false);
      p.emergencyCode = QStringLiteral("AE2026B");
      p.regDate = QStringLiteral("2026-04-01");
      p.emergencyExpiry = QStringLiteral("2026-07-30");
      p.emergencyRunning = false;
      break;
    case 5:
      plain(false);
      p.onSale = false;
      p.regNumber = QStringLiteral("11250");
      break;
    case 6:
    case 7:
    case 32:
      plain(false);
      break;
    case 8:
      plain(false);
      formulation("SL");
      p.liquid = true;
      // Components are addressed by position, so two must be present. 360 g/l at 30.4 % implies
      // about 1184 g per litre of product; change both figures together.
      p.components[0].gramsPerLitre = 360;
      p.components[0].percent = 30.4;
      p.components[0].compType = QStringLiteral("TC05");
      p.components[1].gramsPerLitre = -1;
      p.components[1].percent = 20;
      p.components[1].compType = QStringLiteral("TC07");
      break;
    case 9:
      plain(true);
      formulation("WG");
      // 0 is a recorded amount and -1 means none is recorded: the first component shows 80 % with
      // 0 g/l, the second no amount in either unit.
      p.components[0].percent = 80;
      p.components[0].gramsPerLitre = 0;
      p.components[1].percent = -1;
      p.components[1].gramsPerLitre = -1;
      break;
    case 10:
      plain(false);
      p.warning = QStringLiteral("P");
      p.pictograms = {QStringLiteral("GHS02"), QStringLiteral("GHS03"), QStringLiteral("GHS05"),
                      QStringLiteral("GHS06"), QStringLiteral("GHS07"), QStringLiteral("GHS08"),
                      QStringLiteral("GHS09")};
      p.phrases = {QStringLiteral("H226"), QStringLiteral("H272"),  QStringLiteral("H318"),
                   QStringLiteral("H331"), QStringLiteral("H302"),  QStringLiteral("H351"),
                   QStringLiteral("H410"), QStringLiteral("EUH401")};
      break;
    case 11:
      plain(true);
      formulation("EC");
      p.warning = QStringLiteral("A");
      p.pictograms = {QStringLiteral("GHS02"), QStringLiteral("GHS07")};
      p.phrases = {QStringLiteral("H226"), QStringLiteral("H304"), QStringLiteral("EUH401")};
      break;
    case 12: {
      // One use per way of writing the pre-harvest interval.
      plain(false);
      const QStringList crops = {QStringLiteral("0231010"), QStringLiteral("0211000"),
                                 QStringLiteral("0232010"), QStringLiteral("0251020"),
                                 QStringLiteral("0151020"), QStringLiteral("0220020"),
                                 QStringLiteral("0233010")};
      // Read in step with crops, whose size drives the loop, so the three lists need equal
      // lengths. The fifth crop, for instance, gets 21 in the field and 14 in the greenhouse, the
      // sixth 21 and -1.
      const int field[] = {30, 30, 10, 777, 21, 21, -1};
      const int greenhouse[] = {999, 888, 777, 777, 14, -1, -1};
      p.uses.clear();
      for (int k = 0; k < crops.size(); ++k) {
        // The use takes the first adversity found for the substance on that crop; value(0) gives
        // an empty string when there is none. SA0019 itself must exist, since the result of the
        // lookup is dereferenced.
        const QStringList adversities =
            adversitiesOn(*substance(QStringLiteral("SA0019")), pvByCode_.value(crops[k]));
        p.uses.push_back(
            onlyUse(crops[k], QStringLiteral("C"), field[k], greenhouse[k], adversities.value(0)));
      }
      break;
    }
    case 13:
      plain(false);
      p.uses.clear();
      p.uses.push_back(onlyUse(QStringLiteral("0131000"), QStringLiteral("C"), 28, -1,
                               QStringLiteral("AV0005")));
      p.uses.push_back(onlyUse(QStringLiteral("0130010"), QStringLiteral("C"), 21, -1,
                               QStringLiteral("AV0004")));
      break;
    case 14:
      plain(false);
      // Edits the first use already present instead of building a new one. The flag and the texts
      // announce the longer interval; the interval field itself keeps its value.
      p.uses.front().differentInterval = true;
      p.uses.front().reference = QStringLiteral("Solo su varietà a maturazione tardiva");
      p.uses.front().from = QStringLiteral("2024-03-01");
      p.uses.front().expiry = QStringLiteral("2027-12-31");
      p.useNote = QStringLiteral(
          "Sulle varietà a maturazione tardiva l'intervallo di sicurezza "
          "è più lungo: consultare l'etichetta.");
      break;
    case 15: {
      plain(true);
      Use &u = p.uses.front();
      while (u.doses.size() < 3) u.doses.push_back(makeDose(p, u, u.doses.front().adversity, r));
      u.doses[0].expiry = QStringLiteral("2026-06-30");
      u.doses[0].exInterval = QStringLiteral("20 (scaduta)");
      u.doses[1].expiry = QStringLiteral("2027-06-30");
      u.doses[1].exInterval.clear();
      u.doses[2].expiry.clear();
      u.doses[2].doseMin = 0;
      u.doses[2].doseMax = 1.5;
      u.doses[2].unit = QStringLiteral("KGHA");
      break;
    }
    case 16:
      plain(true);
      p.ppo = p.nonProfessional = p.bufferZone = true;
      break;
    case 17:
      plain(true);
      // An empty warning and no pictograms stand for the pending classification; the hazard
      // phrases stay.
      p.warning.clear();
      p.pictograms.clear();
      break;
    case 18:
      plain(false);
      p.warning = QStringLiteral("I");
      break;
    case 19:
      plain(false);
      p.parallelImport = true;
      break;
    case 20:
      plain(false);
      formulation("SL");
      p.warning = QStringLiteral("A");
      break;
    case 21:
    case 31:
      plain(true);
      p.warning = QStringLiteral("N");
      p.pictograms.clear();
      break;
    case 22:
      plain(false);
      break;
    case 23: {
      plain(false);
      formulation("FS");
      p.liquid = true;
      p.uses.clear();
      // Comparing with QLatin1String compares the text, not the pointers: 0500030 gets AV0020, the
      // other two crops AV0030.
      for (const char *crop : {"0500090", "0500010", "0500030"})
        p.uses.push_back(onlyUse(QString::fromLatin1(crop), QStringLiteral("O"), -1, -1,
                                 crop == QLatin1String("0500030") ? QStringLiteral("AV0020")
                                                                  : QStringLiteral("AV0030")));
      break;
    }
    case 24:
      plain(false);
      p.uses.clear();
      p.uses.push_back(onlyUse(QStringLiteral("0500090"), QStringLiteral("D"), 30, -1,
                               QStringLiteral("AV0064")));
      p.uses.push_back(onlyUse(QStringLiteral("0500030"), QStringLiteral("D"), 30, -1,
                               QStringLiteral("AV0065")));
      p.uses.push_back(onlyUse(QStringLiteral("ALT3110"), QStringLiteral("A"), -1, -1,
                               QStringLiteral("AV0064")));
      p.uses.push_back(
          onlyUse(QStringLiteral("0130010"), QStringLiteral("C"), 7, -1, QStringLiteral("AV0040")));
      break;
    case 25:
      plain(false);
      p.uses.clear();
      // The same crop appears twice, so a crop code alone doesn't identify a use: type T has -1
      // for both intervals, type C has 3 in the field and 1 in the greenhouse.
      p.uses.push_back(onlyUse(QStringLiteral("0231010"), QStringLiteral("T"), -1, -1,
                               QStringLiteral("AV0075")));
      p.uses.push_back(
          onlyUse(QStringLiteral("0231010"), QStringLiteral("C"), 3, 1, QStringLiteral("AV0003")));
      break;
    case 26:
      plain(false);
      p.uses.clear();
      p.uses.push_back(onlyUse(QStringLiteral("ALT2110"), QStringLiteral("A"), -1, -1,
                               QStringLiteral("AV0099")));
      break;
    case 27:
      plain(false);
      p.revoked = true;
      p.onSale = false;
      p.revocation = QStringLiteral("2025-05-31");
      p.saleEnd = QStringLiteral("2025-11-30");
      p.useEnd = QStringLiteral("2026-11-30");
      break;
    case 28:
      plain(true);
      formulation("GB");
      p.liquid = false;
      break;
    case 29:
      plain(true);
      formulation("VP");
      p.liquid = false;
      break;
    case 30:
      plain(true);
      break;
    // The table row still names SA0016, so caseComposition and the finished product differ here.
    case 33:
      // An old revoked product whose composition was never recorded.
      p.components.clear();
      p.revoked = true;
      p.onSale = false;
      p.regDate = QStringLiteral("1998-05-12");
      p.revocation = QStringLiteral("2012-12-31");
      p.saleEnd = QStringLiteral("2013-06-30");
      p.useEnd = QStringLiteral("2014-06-30");
      p.riskPhrases = QStringLiteral("R43 - R50/53");
      break;
    // Reached by a table row without a case of its own; such a product gets only its name.
    default:
      break;
  }
}
