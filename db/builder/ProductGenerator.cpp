// Fictitious commercial products: composition, label data, uses and doses,
// and the uses per substance that follow from them.
#include <QDate>
#include <cmath>
#include <memory>

#include "ArchiveGenerator.h"
#include "Common/VekError.h"
#include "SqliteDb.h"

namespace {

// Fixed present day of the archive. Revocations, emergency authorisations and validity dates are
// counted from it and not from the system clock, so they don't drift with the day the generator
// runs.
const QDate kArchiveDate(2026, 12, 1);

// The year-month-day form sorts as text in date order. The code relies on this where it compares
// stored dates as strings, for the risk phrases in makeProduct and for the earliest and latest
// dates in recordSubstanceUses.
QString iso(const QDate &d) {
  return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Picks a day between 1 January of fromYear and 31 December of toYear by adding a random offset to
// the first day. For 2015 to 2026 the offset runs from 0 to 4382. Callers cap the result
// themselves when it must lie before the archive date.
QDate randomDate(Random &r, int fromYear, int toYear) {
  const QDate from(fromYear, 1, 1);
  const QDate to(toYear, 12, 31);
  return from.addDays(r.range(0, int(from.daysTo(to))));
}

// makeProduct indexes this table and the two below with literal upper bounds (39, 14 and 19), so
// adding or removing an entry means changing the matching bound there.
const char *const kPrefixes[] = {
    "Agri",   "Arbo",  "Campo", "Cerea", "Colti",  "Difen", "Eco",    "Fito",  "Flora", "Folia",
    "Fructi", "Gea",   "Germo", "Helio", "Hortus", "Iper",  "Kappa",  "Lauro", "Luce",  "Mega",
    "Nova",   "Oliva", "Orti",  "Pomo",  "Prato",  "Quer",  "Radi",   "Rivo",  "Sole",  "Solco",
    "Terra",  "Tris",  "Valle", "Verde", "Vigna",  "Vita",  "Zefiro", "Zolla", "Alba",  "Brina"};
// The empty first entry lets a name be the prefix alone, so "Agri" can come out as well as
// "Agrifen".
const char *const kMiddles[] = {"",    "fen", "mar", "tor", "zol", "vin", "lex", "sar",
                                "dor", "cur", "ran", "tin", "sil", "ros", "pol"};
const char *const kSuffixes[] = {"Plus",  "Top", "Max",   "Duo",    "Forte", "Flow",  "Star",
                                 "Gold",  "Pro", "Extra", "Neo",    "Fast",  "Power", "Smart",
                                 "Combi", "Bio", "Ultra", "Sprint", "Delta", "Alfa"};

// Formulation codes by the main type of a product, liquid and solid.
QStringList liquidFormulations(const QString &type) {
  if (type == QLatin1String("0004")) return {"SC", "EC", "SL", "OD", "SE"};
  if (type == QLatin1String("0002") || type == QLatin1String("0005"))
    return {"EC", "SC", "CS", "EW", "OD", "ME"};
  if (type == QLatin1String("0013") || type == QLatin1String("0012")) return {"SL", "EC", "AL"};
  return {"SC", "EC", "SE", "EW", "SL"};
}
// GB and VP stand alone in their lists because makeDose recognises these two formulations and
// gives them their own units and methods. The choice of list here therefore also decides how such
// products are dosed.
QStringList solidFormulations(const QString &type) {
  if (type == QLatin1String("0008")) return {"GB"};
  if (type == QLatin1String("0010")) return {"VP"};
  if (type == QLatin1String("0004")) return {"WG", "SG", "GR"};
  if (type == QLatin1String("0012")) return {"DP", "WP"};
  // WG is listed twice to give it two chances in five, since makeProduct draws an entry with equal
  // weight for each position.
  return {"WG", "WP", "WG", "SG", "DP"};
}

// Covers each code that liquidFormulations can return. A new liquid code has to be added here too,
// or its products would get solid units and packaging, and no grams per litre.
bool isLiquid(const QString &sigla) {
  static const QStringList liquids = {"SC", "EC", "SL", "EW", "CS", "OD", "SE", "ME", "FS", "AL"};
  return liquids.contains(sigla);
}

double roundTo(double value, double step) {
  return std::round(value / step) * step;
}

// Pre-harvest intervals of labels, in days.
int nearInterval(int typical, Random &r) {
  // Climbs to the first step not below the typical value, then moves at most one step either way.
  // A typical 15 stops at 20 and yields 14, 20 or 21. The clamp keeps the ends inside the ladder:
  // 3 gives 3 or 7, and anything above 90 gives 60 or 90.
  static const std::vector<int> ladder = {3, 7, 10, 14, 20, 21, 28, 30, 45, 60, 90};
  // Leaves before the random draw, so a substance without an interval takes nothing from the
  // stream here.
  if (typical <= 0) return 0;
  size_t i = 0;
  while (i + 1 < ladder.size() && ladder[i] < typical) ++i;
  const int shift = r.range(-1, 1);
  const int at = qBound(0, int(i) + shift, int(ladder.size()) - 1);
  return ladder[size_t(at)];
}

// Matches by prefix, so the deeper codes under a group count as well. makeUses asks it whether a
// greenhouse interval is likely, and makeDose uses it to choose the site.
bool greenhouseCrop(const QString &code) {
  // Solanaceae, cucurbits, lettuces, herbs, strawberries and beans are also
  // grown under cover.
  static const QStringList prefixes = {"0231", "0232", "0233", "0251", "0256", "0152", "0260"};
  for (const QString &p : prefixes)
    if (code.startsWith(p)) return true;
  return false;
}

// Not exclusive with greenhouseCrop: a code starting with 0152 passes both tests.
bool fruitCrop(const QString &code) {
  return code.startsWith(QLatin1String("01"));
}

}  // namespace

// Substances that can share a product with the given one: same main kind,
// same authorisation state, at least one crop in common.
const std::vector<const SubstanceFact *> &ArchiveGenerator::partnersOf(const SubstanceFact &main) {
  // Results are kept per substance code, because the search goes through all substances and their
  // crops. The returned reference points into this cache, and the listed pointers point into
  // substances_, so generateProducts clears the cache before each run.
  auto it = partners_.find(main.code);
  if (it != partners_.end()) return it.value();
  const QList<int> mainCrops = substanceCrops_.value(main.code);
  const QSet<int> cropSet(mainCrops.begin(), mainCrops.end());
  std::vector<const SubstanceFact *> list;
  for (const SubstanceFact &s : substances_) {
    // Only the first type of each substance is compared, so the type lists must not be empty.
    // Equal revocation state keeps a revoked partner from revoking a product whose main substance
    // is still authorised.
    if (s.code == main.code || s.types.first() != main.types.first() || s.revoked != main.revoked)
      continue;
    for (int c : substanceCrops_.value(s.code))
      if (cropSet.contains(c)) {
        list.push_back(&s);
        // One shared crop is enough, and stopping here also keeps the substance from being listed
        // once per shared crop.
        break;
      }
  }
  return partners_.insert(main.code, list).value();
}

// Tries the plain name, then the fixed tails, then a number starting at " 6". The growing number
// guarantees that the loop ends.
QString ArchiveGenerator::uniqueName(QString name) {
  static const char *const kTails[] = {"", " II", " III", " Neo", " New", " Evo"};
  for (int attempt = 0;; ++attempt) {
    const QString candidate = attempt < 6 ? name + QString::fromLatin1(kTails[attempt])
                                          : name + QStringLiteral(" %1").arg(attempt);
    // Names are compared in lower case, so two that differ only in capitals count as the same. The
    // name is reserved before it is returned.
    if (!usedNames_.contains(candidate.toLower())) {
      usedNames_.insert(candidate.toLower());
      return candidate;
    }
  }
}

// Draws until an unused number turns up. The range holds 92000 numbers, and the loop ends only
// while one of them is free. Smaller values are padded to five digits, so 8000 becomes "08000".
QString ArchiveGenerator::uniqueRegNumber(Random &r) {
  for (;;) {
    const QString number = QStringLiteral("%1").arg(r.range(8000, 99999), 5, 10, QLatin1Char('0'));
    if (!usedRegNumbers_.contains(number)) {
      usedRegNumbers_.insert(number);
      return number;
    }
  }
}

// Builds a product step by step from one random stream, so the order of the draws is part of the
// result: a draw added or moved changes what follows it in the same product. Uses come last
// because they depend on the components, formulation, revocation and emergency code set before.
ArchiveGenerator::Product ArchiveGenerator::makeProduct(int index, Random &r) {
  Product p;
  p.code = QString::number(10001 + index);

  // Composition: the case's substances, or one main substance (every real
  // substance gets products) with up to two partners of the same kind.
  QStringList codes = sizes_.cases ? caseComposition(index) : QStringList();
  if (codes.isEmpty()) {
    const int first = sizes_.cases ? caseCount() : 0;
    // After the case products, one product goes to each usable substance in turn, and the rest
    // pick at random. With 5 cases, index 5 is slot 0 and takes the first substance. A case index
    // without a composition gives a negative slot and also picks at random. usable_ must hold at
    // least one substance.
    const int slot = index - first;
    const SubstanceFact *main = slot >= 0 && slot < int(usable_.size())
                                    ? usable_[size_t(slot)]
                                    : usable_[size_t(r.range(0, int(usable_.size()) - 1))];
    codes << main->code;
    const QString mainType = main->types.first();
    // These four main types are sold as single substances. The roll below is still drawn for them,
    // so the count of draws doesn't depend on the type.
    const bool solo = mainType == QLatin1String("0010") || mainType == QLatin1String("0012") ||
                      mainType == QLatin1String("0013") || mainType == QLatin1String("0008");
    const double roll = r.real();
    // Of the other types, 70 % stay alone, 22 % ask for one partner and 8 % for two.
    const int partners = solo ? 0 : roll < 0.70 ? 0 : roll < 0.92 ? 1 : 2;
    const std::vector<const SubstanceFact *> &candidates = partnersOf(*main);
    for (int k = 0; k < partners && !candidates.empty(); ++k) {
      const QString code = candidates[size_t(r.range(0, int(candidates.size()) - 1))]->code;
      // Partners are drawn with replacement, and a repeat is dropped, so a product that asked for
      // two may end up with one.
      if (!codes.contains(code)) codes << code;
    }
  }
  std::vector<const SubstanceFact *> parts;
  for (const QString &c : codes) {
    const SubstanceFact *s = substance(c);
    // Stops the generation when a composition names an unknown code, because the steps after this
    // dereference each part.
    if (!s) throw VekError(QStringLiteral("Sostanza %1 inesistente").arg(c));
    parts.push_back(s);
  }
  const SubstanceFact &main = *parts.front();
  const QString mainType = main.types.first();

  // Starts true and is only ever lowered: one substance that is not organic makes the whole
  // product not organic. Revocation and stocks work the other way round, where one affected
  // substance is enough.
  p.organic = true;
  for (const SubstanceFact *s : parts) {
    p.organic = p.organic && s->organic;
    // Types are merged in order of first appearance, so the main type of the leading substance
    // stays first.
    for (const QString &t : s->types)
      if (!p.types.contains(t)) p.types << t;
    p.revoked = p.revoked || s->revoked;
    p.stocks = p.stocks || s->stocks;
  }
  // A further 10 % of products are revoked on their own account, though their substances are still
  // authorised.
  if (!p.revoked && r.chance(0.10)) {
    p.revoked = true;
    p.stocks = r.chance(0.35);
  }
  // Remaining stocks make sense only for a revoked product, so a flag taken over from a substance
  // is cleared otherwise.
  if (!p.revoked) p.stocks = false;

  // Formulation follows the main substance's usual form.
  const QStringList forms =
      main.gramsPerLitre ? liquidFormulations(mainType) : solidFormulations(mainType);
  QString sigla = forms[r.range(0, int(forms.size()) - 1)];
  // The product keeps the database code and not the letters. makeUses finds the letters again by a
  // reverse lookup, which needs each code to belong to one formulation only.
  p.formulation = formulationCode_.value(sigla);
  p.liquid = isLiquid(sigla);

  // Each substance of a mixture gets a reduced share of its usual concentration: 60 % in a pair,
  // 40 % in a group of three or more.
  const double share = parts.size() == 1 ? 1.0 : parts.size() == 2 ? 0.6 : 0.4;
  for (const SubstanceFact *s : parts) {
    Component c;
    c.substance = s->code;
    c.compType = s->compTypes.isEmpty() ? QString() : s->compTypes.first();
    // Spreads the content between 80 % and 120 % of that share, drawn separately for each
    // component.
    const double factor = share * (0.8 + 0.4 * r.real());
    // A usual content of 250 g/l in a pair with an even spread gives 250 * 0.6 = 150 g/l, and 150
    // / 10.8 rounds to 13.9 %. Contents from 50 upwards are rounded to steps of 5, lower ones to
    // 0.5, and never below 1.
    if (s->gramsPerLitre && p.liquid) {
      c.gramsPerLitre =
          qMax(1.0, roundTo(s->concentration * factor, s->concentration >= 50 ? 5 : 0.5));
      c.percent = roundTo(c.gramsPerLitre / 10.8, 0.1);
    } else {
      // Also reached by a substance measured in grams per litre whose product took a solid form
      // from its main substance. Its concentration is first turned into a percentage, and
      // gramsPerLitre is left unset.
      const double percent = s->gramsPerLitre ? s->concentration / 10.8 : s->concentration;
      c.percent = qMax(0.1, roundTo(percent * factor, percent >= 10 ? 0.5 : 0.01));
    }
    p.components.push_back(c);
  }
  // A product is at most its substances: a rich content (a mineral at 90 %)
  // times the spread above, or several substances together, can pass the
  // whole, so the percentages are brought down to it.
  double total = 0;
  for (const Component &c : p.components) total += c.percent;
  if (total > 100)
    for (Component &c : p.components) {
      // Rounds down to one decimal so the sum can't climb past 100 again. Parts of 100 and 50
      // total 150 and become 66.6 and 33.3.
      c.percent = std::floor(c.percent * 100 / total * 10) / 10;
      // Scaled by the same ratio so that both measures of the content stay in step.
      if (c.gramsPerLitre > 0) c.gramsPerLitre = std::floor(c.gramsPerLitre * 100 / total);
    }

  // Name: invented parts, often followed by content and formulation code.
  QString name = QString::fromLatin1(kPrefixes[r.range(0, 39)]) +
                 QString::fromLatin1(kMiddles[r.range(0, 14)]);
  // One draw picks the style: 45 % of names carry content and formulation code, 40 % a suffix, and
  // 15 % stay bare.
  const double style = r.real();
  if (style < 0.45) {
    const Component &c = p.components.front();
    // Takes the content of the first component only, cut to a whole number: 13.9 % is shown as 13.
    // Below 1 the name shows 1, not 0.
    const int amount = int(c.gramsPerLitre > 0 ? c.gramsPerLitre : c.percent);
    name += QStringLiteral(" %1 %2").arg(qMax(1, amount)).arg(sigla);
  } else if (style < 0.85) {
    name += u' ' + QString::fromLatin1(kSuffixes[r.range(0, 19)]);
  }
  p.name = uniqueName(name);

  p.regNumber = uniqueRegNumber(r);
  const QDate regDate = randomDate(r, 1996, 2026);
  // The draw can reach the end of 2026, beyond the archive date, so it is capped at 20 days before
  // it.
  p.regDate = iso(qMin(regDate, kArchiveDate.addDays(-20)));
  p.holder = holders_[r.range(0, int(holders_.size()) - 1)];
  // A revoked product fails the first test, so it is never on sale and no draw is made for it.
  p.onSale = !p.revoked && r.chance(0.88);
  if (p.revoked) {
    const QDate revoked = randomDate(r, 2015, 2026);
    // Capped so that the revocation lies at least 30 days before the archive date.
    const QDate when = qMin(revoked, kArchiveDate.addDays(-30));
    p.revocation = iso(when);
    p.saleEnd = iso(when.addMonths(6));
    // Use normally ends 18 months after revocation, a year after sales: revoked on 2020-03-15,
    // sold until 2020-09-15, used until 2021-09-15. With stocks left, the end is instead placed 2
    // to 10 months after the archive date, so that use is still allowed.
    p.useEnd = iso(p.stocks ? kArchiveDate.addMonths(r.range(2, 10)) : when.addMonths(18));
  }
  if (!p.revoked && r.chance(0.04)) {
    p.emergencyCode = emergencyCodes_[r.range(0, int(emergencyCodes_.size()) - 1)];
    const QDate start = kArchiveDate.addDays(-r.range(20, 300));
    // An emergency authorisation replaces the registration date drawn above with its own start.
    p.regDate = iso(start);
    const QDate expiry = start.addDays(120);
    p.emergencyExpiry = iso(expiry);
    // Each authorisation lasts 120 days from a start 20 to 300 days back. One begun 100 days ago
    // still has 20 days to run, while one begun exactly 120 days ago has already ended.
    p.emergencyRunning = expiry > kArchiveDate;
  }
  p.ppo = r.chance(0.04);
  p.nonProfessional = r.chance(p.organic ? 0.15 : 0.04);
  p.bufferZone = !p.organic && r.chance(0.35);
  p.parallelImport = r.chance(0.015);

  // Hazard labelling.
  const double w = r.real();
  if (p.organic)
    p.warning = w < 0.6 ? QStringLiteral("N") : QStringLiteral("A");
  else
    p.warning = w < 0.20   ? QStringLiteral("N")
                : w < 0.65 ? QStringLiteral("A")
                : w < 0.95 ? QStringLiteral("P")
                : w < 0.97 ? QStringLiteral("I")
                           : QString();
  if (p.warning == QLatin1String("A")) {
    p.pictograms << QStringLiteral("GHS07");
    if (r.chance(0.7)) p.pictograms << QStringLiteral("GHS09");
  } else if (p.warning == QLatin1String("P")) {
    const QStringList severe = {QStringLiteral("GHS05"), QStringLiteral("GHS06"),
                                QStringLiteral("GHS08")};
    p.pictograms << severe[r.range(0, 2)];
    if (r.chance(0.5)) p.pictograms << QStringLiteral("GHS07");
    p.pictograms << QStringLiteral("GHS09");
  } else if (p.warning == QLatin1String("N") && r.chance(0.3)) {
    p.pictograms << QStringLiteral("GHS09");
  }
  // Put in front of the others, which also puts its phrase first in the list.
  if (sigla == QLatin1String("EC") && r.chance(0.4)) p.pictograms.prepend(QStringLiteral("GHS02"));
  // Adds a phrase once and keeps the order of insertion. generateProducts looks up each text in
  // phraseCode_, so a phrase added here needs an entry there too.
  auto phrase = [&](const char *code) {
    const QString c = QString::fromLatin1(code);
    if (!p.phrases.contains(c)) p.phrases << c;
  };
  for (const QString &g : p.pictograms) {
    if (g == QLatin1String("GHS02")) phrase("H226");
    if (g == QLatin1String("GHS05")) phrase("H318");
    if (g == QLatin1String("GHS06")) phrase("H331");
    if (g == QLatin1String("GHS08")) phrase(r.chance(0.5) ? "H351" : "H361d");
    if (g == QLatin1String("GHS07")) {
      phrase(r.chance(0.6) ? "H317" : "H302");
      if (r.chance(0.4)) phrase("H319");
    }
    if (g == QLatin1String("GHS09")) phrase(r.chance(0.6) ? "H410" : "H411");
  }
  if (sigla == QLatin1String("EC")) phrase("EUH066");
  if (r.chance(0.2)) phrase("EUH208");
  phrase("EUH401");

  // Distributors.
  const int distributorCount = r.range(1, 3);
  for (int k = 0; k < distributorCount; ++k) {
    const QString d = distributors_[r.range(0, int(distributors_.size()) - 1)];
    // A repeated draw is skipped, so a product can have fewer distributors than the count drawn.
    if (p.distributors.contains(d)) continue;
    p.distributors << d;
    const QString site = companySite_.value(d);
    // An entry is added even when there is no catalogue, because the two lists are read by the
    // same index when the rows are written.
    p.catalogueUrls << (!site.isEmpty() && r.chance(0.2)
                            ? site + QStringLiteral("/catalogo/") + p.code + QStringLiteral(".pdf")
                            : QString());
  }
  p.packaging = sigla == QLatin1String("VP") ? QStringLiteral("Confezione da 500 erogatori")
                : p.liquid                   ? QStringLiteral("Flacone da 1 l; tanica da 5 l")
                                             : QStringLiteral("Sacchetto da 1 kg; sacco da 10 kg");
  if (r.chance(0.2))
    p.productNote = p.organic ? QStringLiteral("Prodotto ammesso in agricoltura biologica.")
                              : QStringLiteral(
                                    "Prodotto fitosanitario riservato agli utilizzatori "
                                    "professionali.");
  if (r.chance(0.25))
    p.useNote = QStringLiteral(
        "Non impiegare su colture in fioritura. Rispettare le dosi e il "
        "numero massimo di trattamenti indicati per ciascuna coltura.");
  // Compared as text: "2009-12-31" sorts before "2010", while "2010-01-01" sorts after it, so only
  // registrations up to the end of 2009 qualify.
  if (p.revoked && p.regDate < QLatin1String("2010"))
    p.riskPhrases = QStringLiteral("R43 - R50/53");

  makeUses(p, r);
  return p;
}

// Fills p.uses with crops and doses. The product must already have its components, formulation,
// revocation state and emergency code, since these decide the type of use and are passed on to
// makeDose.
void ArchiveGenerator::makeUses(Product &p, Random &r) {
  const SubstanceFact &main = *substance(p.components.front().substance);
  const QString mainType = main.types.first();
  // Crops of every component (a mixture is used where all its parts are).
  QList<int> crops = substanceCrops_.value(main.code);
  for (size_t i = 1; i < p.components.size(); ++i) {
    const QList<int> other = substanceCrops_.value(p.components[i].substance);
    QList<int> common;
    for (int c : crops)
      if (other.contains(c)) common << c;
    // Narrows the list only when something is left. A component sharing no crop with those kept so
    // far is passed over, so the mixture doesn't lose all its crops.
    if (!common.isEmpty()) crops = common;
  }
  // The number of crops to choose varies around the configured size, from half to one and a half
  // times: 6 gives 3 to 9. The inner qMax keeps the lower bound at 1 when the size is 1.
  const int wanted =
      qMax(1, r.range(qMax(1, sizes_.usesPerProduct / 2), sizes_.usesPerProduct * 3 / 2));
  std::vector<int> cropList(crops.begin(), crops.end());
  const std::vector<int> chosen = r.sample(cropList, wanted);
  const QString sigla = formulationCode_.key(p.formulation);
  const bool seedTreatment = sigla == QLatin1String("FS") || sigla == QLatin1String("WS");
  // Products of these two types act on the crop and not on an adversity, so their uses carry a
  // dose with an empty one.
  const bool noAdversity = mainType == QLatin1String("0013") || mainType == QLatin1String("0012");

  for (int pv : chosen) {
    const PlantProduct &plant = pv_.at(pv);
    Use u;
    u.pv = pv;
    u.productType = mainType;
    u.useType = plant.isOther   ? QStringLiteral("A")
                : seedTreatment ? QStringLiteral("O")
                                : QStringLiteral("C");
    // Skipped uses are not replaced, so a product can end up with fewer than wanted. The block at
    // the end covers the case where none is left.
    if (u.useType == QLatin1String("O") && plant.seed.isEmpty()) continue;
    QStringList adversities;
    if (!noAdversity) {
      // A mixture controls whatever any of its components controls on this crop. Shared
      // adversities are listed once, in component order.
      for (const Component &c : p.components)
        for (const QString &a : adversitiesOn(*substance(c.substance), pv))
          if (!adversities.contains(a)) adversities << a;
      if (adversities.isEmpty()) continue;
      // Several doses of one use: different adversities, and label variants
      // (crop detail, site) of the same adversity once those run out.
      std::vector<QString> list(adversities.begin(), adversities.end());
      // Here wanted counts doses and hides the outer variable, which counts crops. With 2
      // adversities and 4 doses wanted, the first adversity can be repeated up to twice. Each
      // repeat has a 60 % chance, and the first failed draw ends the filling.
      const int wanted = r.range(1, sizes_.dosesPerUse);
      const std::vector<QString> picked = r.sample(list, wanted);
      adversities = QStringList(picked.begin(), picked.end());
      while (adversities.size() < wanted && r.chance(0.6)) adversities << adversities.first();
    } else {
      adversities << QString();
    }
    // Pre-harvest interval: field days, and the greenhouse marker or days.
    if (u.useType == QLatin1String("A") || u.useType == QLatin1String("T")) {
      // -1 means that no interval applies, and bindDays stores it as null. It is kept apart from
      // 0, which is a real interval of no days.
      u.interval = -1;
    } else if (mainType == QLatin1String("0004") && r.chance(0.3)) {
      u.interval = -1;  // pre-emergence: no interval needed
    } else {
      u.interval = nearInterval(main.interval, r);
      // A substance with a typical interval of 0 is split evenly between an explicit 0 and no
      // interval at all.
      if (main.interval == 0) u.interval = r.chance(0.5) ? 0 : -1;
    }
    // Only a field use with a positive interval can have a greenhouse value. Crops often grown
    // under cover get half the days in 30 % of cases (21 gives 10), the marker 999 in 12 % and 888
    // in 10 %. Other crops get 999 in 5 %. The remaining uses keep the initial value.
    if (u.useType == QLatin1String("C") && u.interval > 0) {
      const double g = r.real();
      if (greenhouseCrop(plant.code)) {
        if (g < 0.30)
          u.greenhouse = qMax(1, u.interval / 2);
        else if (g < 0.42)
          u.greenhouse = 999;
        else if (g < 0.52)
          u.greenhouse = 888;
      } else if (g < 0.05) {
        u.greenhouse = 999;
      }
    }
    u.differentInterval = r.chance(0.03);
    // Marks a use withdrawn from a product that is itself still valid. For a revoked product the
    // flag isn't needed, since recordSubstanceUses looks at the product's state too.
    u.revoked = !p.revoked && r.chance(0.03);
    // The few unauthorised uses are still written with their product, but they don't count towards
    // the uses of its substances.
    u.authorised = r.chance(0.98);
    if (r.chance(0.05)) {
      u.from = iso(kArchiveDate.addDays(-r.range(30, 700)));
      // The expiry can lie up to 200 days before the archive date, so that some uses have already
      // lapsed.
      u.expiry = iso(kArchiveDate.addDays(r.range(-200, 500)));
    }
    if (r.chance(0.08))
      u.reference = r.chance(0.5)
                        ? QStringLiteral("Solo in coltura protetta")
                        : QStringLiteral("Coltura destinata alla trasformazione industriale");
    // Doses are made only now because makeDose reads the use type, the interval and the greenhouse
    // value. adversities holds at least one entry here, which the first() calls below rely on.
    for (const QString &a : adversities) u.doses.push_back(makeDose(p, u, a, r));
    p.uses.push_back(u);

    // The same crop as stored produce, seed or soil, where it makes sense.
    if (mainType == QLatin1String("0002") && !plant.stored.isEmpty() && r.chance(0.15)) {
      // The copy keeps the crop's interval and dates, but its doses are cleared and made anew,
      // because their method and site depend on the use type.
      Use d = u;
      d.useType = QStringLiteral("D");
      d.greenhouse = -1;
      d.doses.clear();
      d.doses.push_back(makeDose(p, d, adversities.first(), r));
      p.uses.push_back(d);
    }
    if ((mainType == QLatin1String("0006") || sigla == QLatin1String("GR")) &&
        !plant.soil.isEmpty()) {
      Use t = u;
      t.useType = QStringLiteral("T");
      // A soil use has neither a field nor a greenhouse interval, so both values taken over from
      // the crop are reset.
      t.interval = -1;
      t.greenhouse = -1;
      t.doses.clear();
      t.doses.push_back(makeDose(p, t, adversities.first(), r));
      p.uses.push_back(t);
    }
    // A use registered on the group above the crop as well (the lists show
    // the deepest level only).
    if (plant.level == 4 && r.chance(0.08) && pv_.count(plant.parent)) {
      Use g = u;
      g.pv = plant.parent;
      // The group gets a longer interval than the crop, so the two can be told apart: 21 days
      // become 28. Without an interval the -1 is kept, as adding 7 would turn it into 6 real days.
      g.interval = u.interval < 0 ? -1 : u.interval + 7;
      g.greenhouse = -1;
      g.doses.clear();
      g.doses.push_back(makeDose(p, g, adversities.first(), r));
      p.uses.push_back(g);
    }
  }
  if (p.uses.empty()) {
    // A product always has a use: the first crop of its main substance.
    Use u;
    // crops is the list already narrowed to the mixture. If it is empty, the first entry of pv_
    // stands in, so that the use still points to an existing crop.
    u.pv = crops.isEmpty() ? pv_.begin()->first : crops.first();
    u.productType = mainType;
    u.useType = pv_.at(u.pv).isOther ? QStringLiteral("A") : QStringLiteral("C");
    u.interval = main.interval;
    const QStringList adversities = noAdversity ? QStringList() : adversitiesOn(main, u.pv);
    // Without a known adversity the dose is written with an empty one.
    u.doses.push_back(makeDose(p, u, adversities.isEmpty() ? QString() : adversities.first(), r));
    p.uses.push_back(u);
  }
}

// Draws one dose for a use whose type, interval and greenhouse value are already set. Unit and
// amount are fixed first, then the method and site that the use type imposes, and last the limits
// and timing. Fields left at zero or empty mean that the label is silent.
ArchiveGenerator::Dose ArchiveGenerator::makeDose(const Product &p, const Use &u,
                                                  const QString &adversity, Random &r) {
  Dose d;
  d.adversity = adversity;
  const PlantProduct &plant = pv_.at(u.pv);
  const QString kind = adversityType_.value(adversity);
  const bool fruit = fruitCrop(plant.code);
  if (u.useType == QLatin1String("O")) {
    d.unit = p.liquid ? QStringLiteral("MLQ") : QStringLiteral("GQ");
    // A draw of 0.5 gives 125, which rounds to 130. The upper dose adds a rounded extra of up to
    // 50, so it never falls below the lower one.
    d.doseMin = roundTo(50 + 150 * r.real(), 10);
    d.doseMax = d.doseMin + roundTo(50 * r.real(), 10);
    d.method = QStringLiteral("CON");
    d.site = QStringLiteral("C");
  } else {
    // p.formulation holds a database code, so the comparisons below translate the letters through
    // formulationCode_ as well.
    const QString form = p.formulation;
    if (form == formulationCode_.value(QStringLiteral("VP"))) {
      d.unit = QStringLiteral("EROHA");
      d.doseMin = 400;
      d.doseMax = 500;
      d.method = QStringLiteral("ERO");
    } else if (form == formulationCode_.value(QStringLiteral("GB")) ||
               form == formulationCode_.value(QStringLiteral("GR"))) {
      d.unit = QStringLiteral("KGHA");
      d.doseMin = roundTo(3 + 12 * r.real(), 0.5);
      d.doseMax = d.doseMin + roundTo(5 * r.real(), 0.5);
      d.method = QStringLiteral("GRA");
    } else if (fruit && r.chance(0.5)) {
      d.unit = p.liquid ? QStringLiteral("MLHL") : QStringLiteral("GHL");
      d.doseMin = roundTo(20 + 180 * r.real(), 5);
      d.doseMax = d.doseMin + roundTo(100 * r.real(), 5);
      d.method = QStringLiteral("IRR");
    } else {
      d.unit = p.liquid ? QStringLiteral("LHA") : QStringLiteral("KGHA");
      d.doseMin = roundTo(0.2 + 2.5 * r.real(), 0.05);
      // The upper dose is between one and two times the lower: with 1.2 and a draw of 0.5 it is
      // 1.8.
      d.doseMax = roundTo(d.doseMin * (1.0 + r.real()), 0.05);
      d.method = r.chance(0.85) ? QStringLiteral("IRR") : QStringLiteral("LOC");
    }
    // Must come before the second dose is worked out, so that a missing minimum carries over to
    // it.
    if (r.chance(0.1)) d.doseMin = 0;  // only the maximum dose on the label
    if (d.unit == QLatin1String("MLHL") || d.unit == QLatin1String("GHL")) {
      d.unit2 = p.liquid ? QStringLiteral("LHA") : QStringLiteral("KGHA");
      // Turns a dose per hectolitre into one per hectare and from thousandths to whole units. A
      // dose of 100 to 150 becomes 1.0 to 2.25.
      d.dose2Min = roundTo(d.doseMin * 10 / 1000.0, 0.05);
      d.dose2Max = roundTo(d.doseMax * 15 / 1000.0, 0.05);
    }
    if (d.method == QLatin1String("IRR") || d.method == QLatin1String("LOC")) {
      d.waterMin = fruit ? 500 : plant.code.startsWith(QLatin1String("05")) ? 200 : 300;
      d.waterMax = fruit ? 1500 : plant.code.startsWith(QLatin1String("05")) ? 400 : 1000;
    }
    if (u.useType == QLatin1String("D")) {
      // Storage and soil uses override the method drawn above, whatever the formulation.
      d.method = QStringLiteral("NEB");
      d.site = QStringLiteral("M");
    } else if (u.useType == QLatin1String("T")) {
      d.method = QStringLiteral("GRA");
    }
    // Storage uses already have their site. Otherwise the greenhouse marker of the use outweighs
    // the nature of the crop.
    if (d.site.isEmpty())
      d.site = u.greenhouse == 999          ? QStringLiteral("C")
               : u.greenhouse == 888        ? QStringLiteral("S")
               : greenhouseCrop(plant.code) ? QStringLiteral("E")
                                            : QStringLiteral("C");
  }
  if (r.chance(0.3)) {
    d.quantityMax = roundTo(d.doseMax * r.range(2, 6), 0.5);
    d.quantityUnit = d.unit2.isEmpty() ? d.unit : d.unit2;
  }
  static const QStringList periods = {"C", "A", "S", "D", "T"};
  if (r.chance(0.85)) {
    d.maxTreatments = r.range(1, 6);
    // A is also among the periods of the second draw, so it comes out in 68 % of cases: 60 %
    // directly and a fifth of the other 40 %.
    d.period = r.chance(0.6) ? QStringLiteral("A") : periods[r.range(0, 4)];
  }
  if (r.chance(0.08)) {
    d.maxTreatments2 = r.range(1, 3);
    d.period2 = periods[r.range(0, 4)];
  }
  if (r.chance(0.1)) d.maxPerAdversity = r.range(1, 3);
  // A gap between treatments has a meaning only when more than one is allowed. The longest gap is
  // always at least 3 days above the shortest.
  if (d.maxTreatments > 1) {
    d.intervalMin = r.chance(0.5) ? 7 : r.range(5, 14);
    if (r.chance(0.4)) d.intervalMax = d.intervalMin + r.range(3, 10);
  }
  // The stage follows the kind of adversity. Kinds not named here, and doses without an adversity,
  // have no stage.
  if (kind == QLatin1String("FUN") || kind == QLatin1String("BAT"))
    d.pestStage = r.chance(0.6) ? QStringLiteral("PRE") : QStringLiteral("INF");
  else if (kind == QLatin1String("INS") || kind == QLatin1String("ACA")) {
    static const QStringList stages = {"OVI", "LAR", "ADU", "COL", "VOL"};
    d.pestStage = stages[r.range(0, 4)];
  } else if (kind == QLatin1String("INF"))
    d.pestStage = r.chance(0.5) ? QStringLiteral("PRE_EM") : QStringLiteral("POST_EM");
  static const QStringList cropStages = {"B00", "B09", "B13", "B31", "B53",
                                         "B60", "B71", "B81", "B91", "TUT"};
  if (r.chance(0.6)) d.cropStage = cropStages[r.range(0, int(cropStages.size()) - 1)];
  if (r.chance(0.25)) d.detail = r.range(1, 8);
  // A detail of another crop ("Uva da vino" on apples) would contradict the
  // dose's crop: the dose then carries none.
  if (d.detail != 0 && !detailFitsCrop(d.detail, u.pv)) d.detail = 0;
  static const QStringList timings = {
      QStringLiteral("Intervenire in via preventiva, prima delle piogge infettanti."),
      QStringLiteral("Dalla ripresa vegetativa alla fioritura."),
      QStringLiteral("Alla comparsa dei primi sintomi, ripetendo se necessario."),
      QStringLiteral("All'inizio delle ovideposizioni, secondo i bollettini di difesa integrata."),
      QStringLiteral("In pre-emergenza della coltura e delle infestanti."),
      QStringLiteral("In post-emergenza, con infestanti ai primi stadi di sviluppo.")};
  if (r.chance(0.5)) d.timing = timings[r.range(0, int(timings.size()) - 1)];
  if (r.chance(0.15))
    d.note = QStringLiteral(
        "Non superare il numero massimo di trattamenti indicato, "
        "indipendentemente dall'avversità.");
  d.ms = r.chance(0.08);
  // Taken from the product, so all doses of an emergency product carry the flag.
  d.emergency = !p.emergencyCode.isEmpty();
  if (r.chance(0.1)) d.from = iso(kArchiveDate.addDays(-r.range(60, 2000)));
  if (r.chance(0.05)) {
    const bool expired = r.chance(0.5);
    d.expiry = iso(expired ? kArchiveDate.addDays(-r.range(10, 400))
                           : kArchiveDate.addDays(r.range(30, 400)));
    // Keeps the interval that applied to an expired dose as text, for example "21 (scaduta)". Uses
    // without a positive interval have nothing to keep.
    if (expired && u.interval > 0) d.exInterval = QStringLiteral("%1 (scaduta)").arg(u.interval);
  }
  return d;
}

namespace {

// Prepared inserts of one product and its rows.
struct ProductWriter {
  // Prepares each insert once and reuses it for all products. Parameters are bound by position in
  // generateProducts, so a column added or moved here needs the same change in the binding order
  // there.
  explicit ProductWriter(SqliteDb &db)
      : product(db.handle(),
                QStringLiteral(
                    "insert into PRODOTTI (COD_PRODOTTO, NOME_COMMERCIALE, NUM_REG, DATA_REG, "
                    "TITOLARE_REGISTRAZIONE, COD_FORMULAZIONE, PA1, PA2, PA3, PA4, PA5, PA6, SA1, "
                    "SA2, SA3, SA4, SA5, SA6, P_SA1, P_SA2, P_SA3, P_SA4, P_SA5, P_SA6, BIO, "
                    "REVOCATO, SCORTE, IN_VENDITA, IN_CORSO, COD_AUT_STR, SCADENZA_AUT_STR, "
                    "REVOCA_AUTORIZZAZIONE, SCADENZA_COMMERCIO, SCADENZA_UTILIZZO, PPO, "
                    "USO_NON_PROF, BUFFERZONE, IMPORTAZIONE_PARALLELA, COD_AVVERTENZA_CLP, "
                    "INDICAZIONI_PERICOLO, SIMBOLI_PERICOLO, FRASI_R, DISTRIBUTORI, CONFEZIONE, "
                    "NOTE_PRODOTTO, NOTE_IMPIEGO) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                    "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")),
        component(db.handle(), QStringLiteral("insert into COMPOSIZIONE (COD_PR, COD_PA, "
                                              "COD_TIPO_COMP, PERCENTUALE, GRAMMI_LITRO) values "
                                              "(?,?,?,?,?)")),
        type(db.handle(),
             QStringLiteral("insert into TIPI_PER_PR (COD_PRODOTTO, COD_TIPO) values (?,?)")),
        company(db.handle(), QStringLiteral("insert into AZIENDE_PER_PRODOTTO (COD_PRODOTTO, "
                                            "COD_AZIENDA, URL_CATALOGO) values (?,?,?)")),
        pictogram(db.handle(), QStringLiteral("insert into PITTOGRAMMI_PER_PRODOTTO (COD_PRODOTTO, "
                                              "COD_PITTOGRAMMA) values (?,?)")),
        phrase(db.handle(), QStringLiteral("insert into FRASI_H_PER_PRODOTTO (COD_PRODOTTO, "
                                           "COD_FRASE) values (?,?)")),
        use(db.handle(), QStringLiteral("insert into IMPIEGHI_PR (COD_PRODOTTO, ID_PV, TIPO_IMP, "
                                        "COD_TIPO, IMPIEGO, REVOCATO, CARENZA, CARENZA_P, "
                                        "CARENZA_DIVERSA, DECORRENZA_IMP, SCADENZA_IMP, "
                                        "RIFERIMENTO) values (?,?,?,?,?,?,?,?,?,?,?,?)")),
        dose(db.handle(),
             QStringLiteral(
                 "insert into DOSI (ID_DOSE, COD_PRODOTTO, ID_PV, TIPO_IMP, COD_AVVERSITA, "
                 "ID_DETTAGLIO_IMP, DOSE_MIN, DOSE_MAX, COD_UM_DOSE, DOSE_MIN_2, DOSE_MAX_2, "
                 "COD_UM_DOSE_2, ACQUA_HA_MIN, ACQUA_HA_MAX, QTA_MAX, COD_UM_QTA_MAX, NUM_MAX_INT, "
                 "RIF_MAX_TRATT, NUM_MAX_INT2, RIF_MAX_TRATT2, NUM_MAX_INT_AVV, INTERV_TRATT, "
                 "INTERV_TRATT_MAX, COD_SITO, COD_METODO_DIST, COD_STADIO_AVV, COD_STADIO_COLT, "
                 "EPOCA_INTERVENTO, NOTE, MS, AUT_EMERGENZA, DECORRENZA, SCADENZA_DOSI, EX_IS) "
                 "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")) {}

  // Each execution binds all parameters again, with null where there is no value, so no row relies
  // on what an earlier one left behind.
  SqliteStatement product, component, type, company, pictogram, phrase, use, dose;
};

// Stores zero and negative amounts as null, because here zero means not given.
void bindPositive(SqliteStatement &s, int i, double v) {
  if (v > 0)
    s.bindDouble(i, v);
  else
    s.bindNull(i);
}
void bindCount(SqliteStatement &s, int i, int v) {
  if (v > 0)
    s.bindInt(i, v);
  else
    s.bindNull(i);
}
// Unlike the two helpers above it keeps zero, since an interval of 0 days is a real value. Only
// negative values become null, and the greenhouse markers 888 and 999 are stored as they are.
void bindDays(SqliteStatement &s, int i, int v) {
  if (v >= 0)
    s.bindInt(i, v);
  else
    s.bindNull(i);
}

}  // namespace

// Prepares the crops of each substance, then builds, writes and records the products one by one.
// It has to run before writeSubstanceUses, which writes what recordSubstanceUses gathers here.
void ArchiveGenerator::generateProducts() {
  substanceCrops_.clear();
  // usable_ and partners_ hold pointers into substances_, so that container must not change while
  // the products are being made.
  usable_.clear();
  partners_.clear();
  for (const SubstanceFact &s : substances_) {
    substanceCrops_.insert(s.code, cropsOfSubstance(s));
    // Substances without crops are never drawn as a main substance. partnersOf leaves them out as
    // well, since they can share no crop.
    if (!substanceCrops_.value(s.code).isEmpty()) usable_.push_back(&s);
  }
  ProductWriter w(db_);
  // The products of the treatment assistant's cases follow the generated
  // ones, so that adding them changes no generated row.
  const int assistantCases = sizes_.cases ? assistantCaseCount() : 0;
  for (int index = 0; index < sizes_.products + assistantCases; ++index) {
    Product p;
    if (index < sizes_.products) {
      // Each product has its own stream, made from the seed and its index, so extra draws in one
      // product don't shift the others. Only the names and numbers already taken link them.
      Random r = Random::stream(seed_, uint64_t(index), 1);
      p = makeProduct(index, r);
      // Applied after the random product is complete and before anything is written, so its
      // changes reach all tables and the uses per substance.
      if (sizes_.cases && index < caseCount()) applyCase(index, p, r);
    } else {
      // Codes continue the same series: with 2000 generated products the first assistant case gets
      // 12001.
      p = assistantCase(index - sizes_.products, QString::number(10001 + index));
    }

    int i = 1;
    SqliteStatement &s = w.product;
    s.bindText(i++, p.code);
    s.bindText(i++, p.name);
    s.bindText(i++, p.regNumber);
    s.bindText(i++, p.regDate);
    s.bindText(i++, p.holder);
    s.bindText(i++, p.formulation);
    // The table has six slots for substances. Unused ones get an empty code and name and a null
    // percentage, while COMPOSIZIONE below receives all components.
    for (int k = 0; k < 6; ++k)
      s.bindText(i++,
                 size_t(k) < p.components.size() ? p.components[size_t(k)].substance : QString());
    for (int k = 0; k < 6; ++k)
      s.bindText(i++, size_t(k) < p.components.size()
                          ? substance(p.components[size_t(k)].substance)->name
                          : QString());
    for (int k = 0; k < 6; ++k)
      if (size_t(k) < p.components.size() && p.components[size_t(k)].percent >= 0)
        s.bindDouble(i++, p.components[size_t(k)].percent);
      else
        s.bindNull(i++);
    s.bindInt(i++, p.organic);
    s.bindInt(i++, p.revoked);
    s.bindInt(i++, p.stocks);
    s.bindInt(i++, p.onSale);
    s.bindInt(i++, p.emergencyRunning);
    s.bindText(i++, p.emergencyCode);
    s.bindText(i++, p.emergencyExpiry);
    s.bindText(i++, p.revocation);
    s.bindText(i++, p.saleEnd);
    s.bindText(i++, p.useEnd);
    s.bindInt(i++, p.ppo);
    s.bindInt(i++, p.nonProfessional);
    s.bindInt(i++, p.bufferZone);
    s.bindInt(i++, p.parallelImport);
    s.bindText(i++, p.warning);
    // The product row repeats phrases, pictograms and distributors as joined text, besides the
    // separate rows written for each of them below.
    s.bindText(i++, p.phrases.join(QStringLiteral(", ")));
    s.bindText(i++, p.pictograms.join(QStringLiteral(", ")));
    s.bindText(i++, p.riskPhrases);
    QStringList names;
    for (const QString &d : p.distributors) names << companyName_.value(d);
    s.bindText(i++, names.join(QStringLiteral(", ")));
    s.bindText(i++, p.packaging);
    s.bindText(i++, p.productNote);
    s.bindText(i++, p.useNote);
    s.execute();

    for (const Component &c : p.components) {
      w.component.bindText(1, p.code);
      w.component.bindText(2, c.substance);
      w.component.bindText(3, c.compType);
      // Here only a negative value means not given, so a content of zero is stored as zero.
      if (c.percent >= 0)
        w.component.bindDouble(4, c.percent);
      else
        w.component.bindNull(4);
      if (c.gramsPerLitre >= 0)
        w.component.bindDouble(5, c.gramsPerLitre);
      else
        w.component.bindNull(5);
      w.component.execute();
    }
    for (const QString &t : p.types) {
      w.type.bindText(1, p.code);
      w.type.bindText(2, t);
      w.type.execute();
    }
    for (int k = 0; k < p.distributors.size(); ++k) {
      w.company.bindText(1, p.code);
      w.company.bindText(2, p.distributors[k]);
      // value() returns an empty string past the end, so a product with fewer catalogue links than
      // distributors can still be written.
      w.company.bindText(3, p.catalogueUrls.value(k));
      w.company.execute();
    }
    for (const QString &g : p.pictograms) {
      w.pictogram.bindText(1, p.code);
      w.pictogram.bindText(2, g);
      w.pictogram.execute();
    }
    for (const QString &h : p.phrases) {
      w.phrase.bindText(1, p.code);
      w.phrase.bindText(2, phraseCode_.value(h));
      w.phrase.execute();
    }
    for (const Use &u : p.uses) {
      SqliteStatement &q = w.use;
      q.bindText(1, p.code);
      q.bindInt(2, u.pv);
      q.bindText(3, u.useType);
      q.bindText(4, u.productType);
      q.bindInt(5, u.authorised);
      q.bindInt(6, u.revoked);
      bindDays(q, 7, u.interval);
      bindDays(q, 8, u.greenhouse);
      q.bindInt(9, u.differentInterval);
      q.bindText(10, u.from);
      q.bindText(11, u.expiry);
      q.bindText(12, u.reference);
      q.execute();
      for (const Dose &d : u.doses) {
        SqliteStatement &x = w.dose;
        int j = 1;
        // The counter belongs to the generator and isn't reset per product, so dose numbers stay
        // unique across the products.
        x.bindInt(j++, ++doseId_);
        x.bindText(j++, p.code);
        x.bindInt(j++, u.pv);
        x.bindText(j++, u.useType);
        x.bindText(j++, d.adversity);
        bindCount(x, j++, d.detail);
        // A minimum of 0 with a positive maximum is written as 0, for labels that give only the
        // maximum. It becomes null only when both are missing.
        if (d.doseMin > 0 || d.doseMax > 0)
          x.bindDouble(j++, d.doseMin);
        else
          x.bindNull(j++);
        bindPositive(x, j++, d.doseMax);
        x.bindText(j++, d.unit);
        bindPositive(x, j++, d.dose2Min);
        bindPositive(x, j++, d.dose2Max);
        x.bindText(j++, d.unit2);
        bindPositive(x, j++, d.waterMin);
        bindPositive(x, j++, d.waterMax);
        bindPositive(x, j++, d.quantityMax);
        x.bindText(j++, d.quantityUnit);
        bindCount(x, j++, d.maxTreatments);
        x.bindText(j++, d.period);
        bindCount(x, j++, d.maxTreatments2);
        x.bindText(j++, d.period2);
        bindCount(x, j++, d.maxPerAdversity);
        bindCount(x, j++, d.intervalMin);
        bindCount(x, j++, d.intervalMax);
        x.bindText(j++, d.site);
        x.bindText(j++, d.method);
        x.bindText(j++, d.pestStage);
        x.bindText(j++, d.cropStage);
        x.bindText(j++, d.timing);
        x.bindText(j++, d.note);
        x.bindInt(j++, d.ms);
        x.bindInt(j++, d.emergency);
        x.bindText(j++, d.from);
        x.bindText(j++, d.expiry);
        x.bindText(j++, d.exInterval);
        x.execute();
      }
    }
    // Called on the finished product, so changes made by a case are counted too.
    recordSubstanceUses(p);
  }
}

// Folds the uses of one product into a summary per substance, crop and use type. A mixture adds to
// the summary of each of its components. Repeated calls refine the same entries, so the result
// covers all products recorded so far.
void ArchiveGenerator::recordSubstanceUses(const Product &p) {
  for (const Use &u : p.uses) {
    if (!u.authorised) continue;
    for (const Component &c : p.components) {
      const QString key = QStringLiteral("%1|%2|%3").arg(c.substance).arg(u.pv).arg(u.useType);
      auto it = substanceUses_.find(key);
      if (it == substanceUses_.end()) {
        SubstanceUse s;
        s.substance = c.substance;
        s.pv = u.pv;
        s.useType = u.useType;
        // Uses the substance's own first type, which in a mixture need not be the type of the
        // product.
        s.productType = substance(c.substance)->types.first();
        it = substanceUses_.insert(key, s);
      }
      SubstanceUse &s = it.value();
      // A negative minimum means that none has been seen yet. Intervals of 21, -1 and 14 leave 14:
      // the -1 is ignored here, though it still enters the set below.
      if (u.interval >= 0 && (s.minInterval < 0 || u.interval < s.minInterval))
        s.minInterval = u.interval;
      if (u.greenhouse >= 0 && (s.minGreenhouse < 0 || u.greenhouse < s.minGreenhouse))
        s.minGreenhouse = u.greenhouse;
      s.intervals.insert(u.interval);
      // Two different intervals are enough to mark the use as differing. Since -1 is in the set
      // too, a product without an interval differs from one with 14 days.
      s.differs = s.differs || u.differentInterval || s.intervals.size() > 1;
      // One valid use in a valid product turns this false for good. A use counts as revoked
      // through its own flag or through its product.
      s.allRevoked = s.allRevoked && (u.revoked || p.revoked);
      s.noNonProfessional = s.noNonProfessional || !p.nonProfessional;
      // The dates widen to the longest span, from the earliest start to the latest expiry. Uses
      // without dates leave them unchanged.
      if (!u.expiry.isEmpty() && u.expiry > s.expiry) s.expiry = u.expiry;
      if (!u.from.isEmpty() && (s.from.isEmpty() || u.from < s.from)) s.from = u.from;
      // The first reference found is kept, so the order of the products decides which one it is.
      if (s.reference.isEmpty()) s.reference = u.reference;
    }
  }
}

// Writes one row per summary, once all products have been recorded. IMPIEGO is a literal 1 because
// unauthorised uses were left out, so the fifth parameter already belongs to REVOCATO.
void ArchiveGenerator::writeSubstanceUses() {
  SqliteStatement insert(
      db_.handle(),
      QStringLiteral("insert into IMPIEGHI_PA (CODICE_PA, ID_PV, TIPO_IMP, COD_TIPO, IMPIEGO, "
                     "REVOCATO, CARENZA, CARENZA_P, CARENZA_DIVERSA, NO_PFNPE, DECORRENZA_IMP, "
                     "SCADENZA_IMP, RIFERIMENTO) values (?,?,?,?,1,?,?,?,?,?,?,?,?)"));
  QStringList keys = substanceUses_.keys();
  // The keys are sorted as text, so for one substance crop 10 comes before crop 9.
  keys.sort();  // the same order on every run
  for (const QString &key : keys) {
    const SubstanceUse &s = substanceUses_.value(key);
    insert.bindText(1, s.substance);
    insert.bindInt(2, s.pv);
    insert.bindText(3, s.useType);
    insert.bindText(4, s.productType);
    insert.bindInt(5, s.allRevoked);
    bindDays(insert, 6, s.minInterval);
    bindDays(insert, 7, s.minGreenhouse);
    insert.bindInt(8, s.differs);
    insert.bindInt(9, s.noNonProfessional);
    insert.bindText(10, s.from);
    insert.bindText(11, s.expiry);
    insert.bindText(12, s.reference);
    insert.execute();
  }
}
