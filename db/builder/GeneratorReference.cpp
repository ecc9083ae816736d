// Reference data of the generator and the made-up substances and crops of
// the full-size archive.
#include <QRegularExpression>
#include <cmath>

#include "ArchiveGenerator.h"
#include "Common/VekError.h"
#include "ConsistencyChecks.h"
#include "SqliteDb.h"

// Sizes not set here keep the defaults of the struct.
GeneratorSizes GeneratorSizes::demo() {
  GeneratorSizes s;
  s.products = 240;
  s.fertilisers = 90;
  s.usesPerProduct = 6;
  s.dosesPerUse = 3;
  return s;
}

GeneratorSizes GeneratorSizes::fullScale() {
  GeneratorSizes s;
  s.products = 15000;
  s.extraSubstances = 520;
  s.extraCrops = 420;
  s.fertilisers = 3000;
  s.usesPerProduct = 18;
  s.dosesPerUse = 5;
  s.limitRows = 200000;
  s.inventedLimits = true;
  s.disciplineRows = 200000;
  return s;
}

// Changes the number of products alone. Use scaledTo when the other tables should shrink or grow
// along with it.
GeneratorSizes GeneratorSizes::withProducts(int count) const {
  GeneratorSizes s = *this;
  s.products = count;
  return s;
}

// Scales the table sizes in proportion to the products. From the full scale, 150 products give a
// factor of 0.01: 420 extra crops come to 4 and are raised to the least value of 5, while 3000
// fertilisers become 30. The least value also lifts a size of 0. Uses per product and doses per
// use stay as they are, and the current number of products must not be 0.
GeneratorSizes GeneratorSizes::scaledTo(int count) const {
  const double f = double(count) / products;
  auto part = [f](int n, int least) { return qMax(least, int(std::lround(n * f))); };
  GeneratorSizes s = *this;
  s.products = count;
  s.extraSubstances = part(extraSubstances, 5);
  s.extraCrops = part(extraCrops, 5);
  s.fertilisers = part(fertilisers, 10);
  s.limitRows = part(limitRows, 100);
  s.disciplineRows = part(disciplineRows, 100);
  return s;
}

ArchiveGenerator::ArchiveGenerator(SqliteDb &db, uint64_t seed, const GeneratorSizes &sizes,
                                   std::vector<SubstanceFact> substances, CsvSource disciplineRules)
    : db_(db),
      seed_(seed),
      sizes_(sizes),
      substances_(std::move(substances)),
      disciplineRules_(std::move(disciplineRules)) {}

// The order matters. The reference data must be loaded before crops and substances are added, and
// both must be complete before products are generated.
void ArchiveGenerator::run() {
  readReference();
  addSyntheticCrops();
  addSyntheticSubstances();
  // The index stores positions in substances_, so it is built after the last substance has been
  // appended.
  substanceIndex_.clear();
  for (size_t i = 0; i < substances_.size(); ++i) substanceIndex_.insert(substances_[i].code, i);
  generateProducts();
  writeSubstanceUses();
  // The demo archive shows only the real limits of its sources.
  if (sizes_.inventedLimits) generateLimits();
  generateDisciplines();
  generateFertilisers();
}

// Null for an unknown code. The pointer refers into the vector, so it must not be kept across an
// insertion into substances_.
const SubstanceFact *ArchiveGenerator::substance(const QString &code) const {
  const auto it = substanceIndex_.constFind(code);
  return it == substanceIndex_.constEnd() ? nullptr : &substances_[it.value()];
}

// Loads the tables the other steps look things up in. It runs a second time after
// addSyntheticCrops has inserted rows, which is why the plant maps and the company lists are
// cleared before they are filled.
void ArchiveGenerator::readReference() {
  pv_.clear();
  {
    // A missing parent is read as 0, the value that ends the walks up the tree.
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select ID_PV, coalesce(ID_PADRE, 0), LIVELLO, CODICE, "
                                     "NOME_COLTURA, NOME_DERRATA, NOME_CONCIA, NOME_TERRENO, "
                                     "NOME_ALTRO, A_COLTURA, A_ALTRO, A_LMR from PRODOTTI_VEGETALI "
                                     "order by ID_PV"));
    while (q.next()) {
      PlantProduct p;
      p.id = int(q.intColumn(0));
      p.parent = int(q.intColumn(1));
      p.level = int(q.intColumn(2));
      p.code = q.textColumn(3);
      p.crop = q.textColumn(4);
      p.stored = q.textColumn(5);
      p.seed = q.textColumn(6);
      p.soil = q.textColumn(7);
      p.other = q.textColumn(8);
      p.isCrop = q.intColumn(9) != 0;
      p.isOther = q.intColumn(10) != 0;
      p.hasLimits = q.intColumn(11) != 0;
      pv_[p.id] = p;
    }
  }
  pvByCode_.clear();
  children_.clear();
  ancestors_.clear();
  otherUses_.clear();
  // Needs the finished pv_, because a parent may have a higher ID than its child.
  for (const auto &[id, p] : pv_) {
    pvByCode_.insert(p.code, id);
    if (p.parent) children_[p.parent].append(id);
    // Holds the plant product itself first and then its parents up to the root. The limit of 10
    // entries ends the walk even if the parents form a loop.
    QList<int> chain;
    for (int at = id; at != 0 && chain.size() < 10; at = pv_.count(at) ? pv_.at(at).parent : 0)
      chain.append(at);
    ancestors_.insert(id, chain);
  }
  // A loop of its own, since children_ is complete only after the one above. Groups are left out:
  // just the lowest level of the other uses is kept.
  for (const auto &[id, p] : pv_)
    if (p.isOther && !children_.contains(id)) otherUses_.append(id);

  hosts_.clear();
  {
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select COD_AVVERSITA, ID_PV from AVV_PER_COLT"));
    while (q.next()) hosts_[q.textColumn(0)].insert(int(q.intColumn(1)));
  }
  adversityType_.clear();
  {
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select COD_AVVERSITA, COD_TIPO_AVV from AVVERSITA"));
    while (q.next()) adversityType_.insert(q.textColumn(0), q.textColumn(1));
  }
  // The table of details is optional. Without it the map stays empty and detailFitsCrop accepts
  // every pair.
  detailCrops_.clear();
  if (HasCropDetails(db_)) {
    SqliteStatement q(db_.handle(), QStringLiteral("select ID_DETTAGLIO_IMP, ID_PV from temp.%1")
                                        .arg(QLatin1String(kCropDetailsTable)));
    while (q.next()) detailCrops_[int(q.intColumn(0))] << int(q.intColumn(1));
  }
  holders_.clear();
  distributors_.clear();
  {
    SqliteStatement q(db_.handle(), QStringLiteral("select COD_AZIENDA, RAGIONE_SOCIALE, WEB1, "
                                                   "FLAG_TREG, FLAG_DIST from AZIENDE order by "
                                                   "COD_AZIENDA"));
    while (q.next()) {
      const QString code = q.textColumn(0);
      companyName_.insert(code, q.textColumn(1));
      companySite_.insert(code, q.textColumn(2));
      // Holders are chosen among the companies the companies page lists, so
      // every product's holder can be looked up there.
      if (q.intColumn(3) && q.intColumn(4)) holders_ << code;
      if (q.intColumn(4)) distributors_ << code;
    }
  }
  {
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select SIGLA, COD_FORMULAZIONE from FORMULAZIONE"));
    while (q.next()) formulationCode_.insert(q.textColumn(0), q.textColumn(1));
  }
  {
    SqliteStatement q(db_.handle(), QStringLiteral("select COD_FRASE_H, CODICE from FRASI_H"));
    while (q.next()) phraseCode_.insert(q.textColumn(0), q.textColumn(1));
  }
  {
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select CODICE from AUTORIZZAZIONI_STR order by CODICE desc"));
    while (q.next()) emergencyCodes_ << q.textColumn(0);
  }
  // Every plant product and adversity named by the substance facts must exist.
  for (const SubstanceFact &s : substances_) {
    for (const QString &c : s.crops)
      if (!pvByCode_.contains(c))
        throw VekError(
            QStringLiteral("Sostanza %1: prodotto vegetale %2 inesistente").arg(s.code, c));
    for (const QString &a : s.targets)
      if (!adversityType_.contains(a))
        throw VekError(QStringLiteral("Sostanza %1: avversità %2 inesistente").arg(s.code, a));
  }
}

// A detail without listed crops fits everywhere. Otherwise pv and a listed crop must lie on one
// branch of the tree: a detail listed for a group fits the crops below it, and one listed for a
// crop fits the group above it, but two crops side by side do not match.
bool ArchiveGenerator::detailFitsCrop(int detail, int pv) const {
  const auto crops = detailCrops_.constFind(detail);
  if (crops == detailCrops_.constEnd()) return true;
  // The plant products above pv, pv itself first.
  auto chainOf = [this](int id) {
    QList<int> chain;
    for (int at = id; at != 0 && chain.size() < 10; at = pv_.count(at) ? pv_.at(at).parent : 0)
      chain << at;
    return chain;
  };
  const QList<int> above = chainOf(pv);
  for (int crop : *crops)
    if (above.contains(crop) || chainOf(crop).contains(pv)) return true;
  return false;
}

// Walks down level by level and keeps the entries without children. A code that is itself a leaf
// returns just its own ID.
QList<int> ArchiveGenerator::leavesBelow(const QString &code) const {
  QList<int> result;
  QList<int> pending{pvByCode_.value(code)};
  while (!pending.isEmpty()) {
    const int id = pending.takeFirst();
    const QList<int> kids = children_.value(id);
    if (kids.isEmpty())
      result.append(id);
    else
      pending.append(kids);
  }
  return result;
}

// The codes may overlap, for example a group and one of its crops, so an ID already present is
// skipped. The order of first appearance is kept.
QList<int> ArchiveGenerator::cropsOfSubstance(const SubstanceFact &s) const {
  QList<int> result;
  for (const QString &code : s.crops)
    for (int id : leavesBelow(code))
      if (!result.contains(id)) result.append(id);
  return result;
}

// Targets of the substance that attack the plant product or a group above it.
QStringList ArchiveGenerator::adversitiesOn(const SubstanceFact &s, int pv) const {
  QStringList result;
  const QList<int> chain = ancestors_.value(pv);
  // One hit on the chain is enough. Leaving the inner loop keeps a target from being added again
  // for a group further up.
  for (const QString &a : s.targets) {
    const QSet<int> attacked = hosts_.value(a);
    for (int id : chain)
      if (attacked.contains(id)) {
        result << a;
        break;
      }
  }
  return result;
}

// Made-up crops under the existing groups of level 3, so that the full-size
// archive has about as many crops as the real one.
void ArchiveGenerator::addSyntheticCrops() {
  if (sizes_.extraCrops <= 0) return;
  QList<int> groups;
  for (const auto &[id, p] : pv_)
    if (p.level == 3 && p.hasLimits) groups.append(id);
  SqliteStatement insert(
      db_.handle(),
      QStringLiteral("insert into PRODOTTI_VEGETALI (ID_PV, CODICE, LIVELLO, ID_PADRE, "
                     "ID_PADRE_LMR, DECO_ITA, DECO_ENG, NOME_COLTURA, A_COLTURA, A_ALTRO, A_LMR, "
                     "RICERCA) values (?, ?, 4, ?, ?, ?, ?, ?, 1, 0, 1, 1)"));
  // The new crops take the IDs from 1000 upwards, 1000 to 1419 for 420 crops, so the existing
  // table must not use that range.
  int nextId = 1000;
  for (int i = 0; i < sizes_.extraCrops; ++i) {
    // Deals the crops out to the groups in turn: with three groups, the fourth crop goes to the
    // first again. At least one group must exist.
    const int group = groups[i % groups.size()];
    const QString base = pv_.at(group).crop;
    const QString name =
        QStringLiteral("%1 - coltura minore %2").arg(base).arg(i + 1, 3, 10, QLatin1Char('0'));
    insert.bindInt(1, nextId + i);
    insert.bindText(2, QStringLiteral("X%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    insert.bindInt(3, group);
    insert.bindInt(4, group);
    insert.bindText(5, name);
    insert.bindText(6, QStringLiteral("Minor crop %1").arg(i + 1));
    insert.bindText(7, name);
    insert.execute();
  }
  // Brings the new crops into pv_ and the maps built from it. A group that counted as a leaf until
  // now has children from here on.
  readReference();
}

// Made-up substances for the full-size archive: copies of the real ones of
// the same kind under invented names, so that products, limits and rules
// spread over as many substances as the real archive holds.
void ArchiveGenerator::addSyntheticSubstances() {
  if (sizes_.extraSubstances <= 0) return;
  static const char *const kStems[] = {"flu",  "pro", "tri",   "ben", "cia", "di",   "me",  "eta",
                                       "pira", "oxa", "spiro", "iso", "clo", "feno", "tia", "ami"};
  static const char *const kMiddles[] = {"zo", "ma", "ti", "do", "ne",
                                         "ra", "lo", "ve", "xi", "pe"};
  static const char *const kEnds[] = {"conazolo", "strobin", "fen",     "carb", "mide", "nil",
                                      "trione",   "fos",     "metrina", "prid", "zina", "cilina"};
  // Holds copies, because the loop below appends to substances_ and may move its elements while a
  // template is in use.
  std::vector<SubstanceFact> templates;
  for (const SubstanceFact &s : substances_)
    if (!s.types.contains(QLatin1String("0012")) && !s.types.contains(QLatin1String("0013")))
      templates.push_back(s);
  Random r = Random::stream(seed_, 0, 11);
  QSet<QString> names;
  for (const SubstanceFact &s : substances_) names.insert(s.name.toLower());
  const size_t real = substances_.size();
  for (int i = 0; i < sizes_.extraSubstances; ++i) {
    const SubstanceFact &t = templates[size_t(i) % templates.size()];
    QString name;
    // The parts allow 16 x 10 x 12 = 1920 names. The loop ends only on an unused one, so the
    // number of extra substances must stay well below that; the full scale asks for 520.
    do {
      name = QString::fromLatin1(kStems[r.range(0, 15)]) +
             QString::fromLatin1(kMiddles[r.range(0, 9)]) +
             QString::fromLatin1(kEnds[r.range(0, 11)]);
      name[0] = name[0].toUpper();
    } while (names.contains(name.toLower()));
    names.insert(name.toLower());
    // Everything but the four fields set below is taken over from the template. The codes run from
    // SA5001 and must not be in use already.
    QHash<QString, QString> record = t.record;
    record[QStringLiteral("CODICE")] = QStringLiteral("SA%1").arg(5001 + i);
    record[QStringLiteral("DECODIFICA")] = name;
    record[QStringLiteral("NOME_ISO")] = name.toLower();
    record[QStringLiteral("CODICE_UE")] = QString::number(5001 + i);
    SubstanceFact f = InsertSubstanceRecord(db_, record);
    // Marks the fact as made up, so that later steps can tell it from a real one.
    f.synthetic = true;
    substances_.push_back(f);
  }
  Q_UNUSED(real);
}
