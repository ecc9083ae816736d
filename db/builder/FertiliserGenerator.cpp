// Fictitious fertilisers: one per type first, then random types, each with
// the titles, meso and micro elements, raw materials, application methods,
// distributors and pictograms that its kind of product declares.
#include <QDate>
#include <algorithm>
#include <cmath>

#include "ArchiveGenerator.h"
#include "ConsistencyChecks.h"
#include "SqliteDb.h"

namespace {

// A row of FERT_TIPO. The classification drives most choices for a product: titles, annex,
// warnings, elements and raw materials. The name refines some of them.
struct TypeRow {
  int id = 0;
  QString name;
  int classification = 0;
  bool organic = false;
};

// Titles a kind of fertiliser declares: FERT_TIT ids with value ranges.
struct Title {
  int id;
  // Bounds in percent. Equal bounds mean a fixed value, which valueIn returns without a random
  // draw.
  double low, high;
};

// Picks the titles by classification and, for simple and compound mineral fertilisers, also by the
// type's name. Only the compound kinds draw from r here; the other values are drawn later by
// valueIn. A classification without a case gets no titles, so such a product has main titles only
// if its name states a grade.
std::vector<Title> mainTitles(int classification, const QString &type, Random &r) {
  switch (classification) {
    case 4:  // simple mineral fertilisers
      if (type.startsWith(QLatin1String("Nitrato")))
        return {{1, 26, 27}, {2, 13, 13.5}, {3, 13, 13.5}};
      if (type.startsWith(QLatin1String("Urea"))) return {{1, 46, 46}, {4, 46, 46}};
      if (type.startsWith(QLatin1String("Solfato ammonico"))) return {{1, 20, 21}, {3, 20, 21}};
      // The two ranges meet at 18, so the title with the lower range does not exceed the other
      // although the two values are drawn separately.
      if (type.startsWith(QLatin1String("Perfosfato"))) return {{6, 18, 20}, {7, 16, 18}};
      // Reached by simple mineral types whose names match none of the prefixes above.
      return {{8, 50, 60}};
    case 5:
    case 12: {  // compound mineral fertilisers: a common grade
      static const int grades[][3] = {{15, 15, 15}, {12, 12, 17}, {20, 10, 10}, {8, 24, 24},
                                      {20, 20, 20}, {11, 22, 16}, {14, 7, 21}};
      // The three numbers of the grade belong, in order, to titles 1, 6 and 8. Each is stored with
      // equal bounds, so the product declares exactly the number in the table.
      const auto *g = grades[r.range(0, 6)];
      std::vector<Title> t;
      if (!type.contains(QLatin1String("PK"))) t.push_back({1, double(g[0]), double(g[0])});
      if (!type.contains(QLatin1String("NK"))) t.push_back({6, double(g[1]), double(g[1])});
      if (!type.endsWith(QLatin1String("NP"))) t.push_back({8, double(g[2]), double(g[2])});
      return t;
    }
    case 6:
    case 11:
      return {{1, 2, 13}, {5, 2, 12}, {9, 20, 45}, {12, 3, 15}};
    case 7:
      return {{1, 5, 12}, {5, 1, 3}, {6, 5, 15}, {8, 5, 15}, {9, 7.5, 20}};
    case 14:
    case 15:
      return {{9, 20, 30}, {10, 35, 55}, {11, 2.5, 7}, {12, 10, 25}};
    case 19:
      return {{1, 1, 7}, {5, 1, 7}, {9, 5, 25}};
    case 20:
      return {{9, 5, 15}};
    default:
      return {};
  }
}

// The titles with N total, P2O5 total and K2O set to the grade the name
// states; an element the grade gives as 0 is not declared.
std::vector<Title> withGrade(std::vector<Title> titles, const int grade[3]) {
  // Position in the grade to title id. The order must match the three numbers that StatedGrade
  // fills in.
  static const int kGradeTitles[3] = {1, 6, 8};
  for (int e = 0; e < 3; ++e) {
    const int id = kGradeTitles[e];
    const double value = grade[e];
    // The search is repeated for each element because the erase and push_back below invalidate
    // earlier iterators.
    auto it =
        std::find_if(titles.begin(), titles.end(), [id](const Title &t) { return t.id == id; });
    // With a grade of 20-0-10, title 1 becomes exactly 20, title 6 is removed and title 8 becomes
    // exactly 10. A title the type did not have is appended, and titles outside the three keep
    // their ranges.
    if (value <= 0) {
      if (it != titles.end()) titles.erase(it);
    } else if (it != titles.end()) {
      it->low = it->high = value;
    } else {
      titles.push_back({id, value, value});
    }
  }
  // P2O5 soluble in water cannot exceed the total the name states.
  titles.erase(std::remove_if(titles.begin(), titles.end(),
                              [&](const Title &t) { return t.id == 7 && t.low > grade[1]; }),
               titles.end());
  return titles;
}

// Rounds to one decimal. For the range 18 to 20, a draw of 0.33 gives 18.66 and so 18.7. Fixed
// titles skip the draw, so they do not shift the values drawn after them.
double valueIn(const Title &t, Random &r) {
  return t.low == t.high ? t.low : std::round((t.low + (t.high - t.low) * r.real()) * 10) / 10;
}

// The fertilisers written by hand, by their number (and so their type).
QString fixedName(int i) {
  // The number is the loop index in generateFertilisers, which is also the position of the type in
  // ID order. Adding or removing a type before one of these positions moves the name onto another
  // type.
  static const std::pair<int, const char *> kFixed[] = {
      // The first fertilisers take the types in order: a name that states
      // a grade goes to a compound type, and its titles follow the name.
      {0, "Nitrocalcio 27"},
      {3, "Kalium Top"},
      {4, "Ferro Ydro 6"},
      {6, "Nutrimix Totale 18"},          // a title in every group
      {7, "Orto 100 Granulare"},          // "100" but no percent sign
      {9, "Hydro 20-20-20"},              // NPK idrosolubile
      {17, "Concime dell'Orto 10-5-15"},  // organo-minerale NPK; a quote
      {21, "Ferro 10% EDDHA"},            // a percent sign
      {23, "Micro_Mix B"},                // an underscore
      {24, "Micro-Mix Zn"},               // what an unescaped "_" would match
      {26, "Fert-Plus 12.12.17"}};        // inorganico composto; decimal marks
  for (const auto &[index, name] : kFixed)
    if (index == i) return QString::fromLatin1(name);
  // An empty result tells the caller to make up a name.
  return QString();
}

// The 20 stems and 10 endings are indexed with fixed bounds in randomName, so a change to either
// list needs the matching bound changed too.
const char *const kStems[] = {"Agro",  "Humi", "Nutri", "Fertil", "Terra", "Radix", "Granu",
                              "Hydro", "Foli", "Verde", "Alga",   "Calci", "Magne", "Ferro",
                              "Bio",   "Orto", "Prato", "Vigor",  "Sano",  "Fiore"};
const char *const kEndings[] = {"gran", "plus",  "fert", "mix", "sol",
                                "vit",  "green", "stim", "max", "flor"};

// A name made of a stem, an ending and sometimes a number, not used yet.
QString randomName(Random &r, const QSet<QString> &used) {
  QString name;
  // Numbers from 2 to 40 stretch the 200 plain pairs to 8000 possible names, and the count of
  // fertilisers must stay well below that. The set must hold lower-case names, since the lookup is
  // made in lower case.
  do {
    name =
        QString::fromLatin1(kStems[r.range(0, 19)]) + QString::fromLatin1(kEndings[r.range(0, 9)]);
    if (r.chance(0.4)) name += QStringLiteral(" %1").arg(r.range(2, 40));
  } while (used.contains(name.toLower()) && used.size() < 100000);
  return name;
}

}  // namespace

// Reads the lookup tables first, then writes one product with all its child rows per turn of the
// loop. Each product draws from its own stream, so a new draw changes what follows within that
// product; it reaches other products only through the set of used names.
void ArchiveGenerator::generateFertilisers() {
  std::vector<TypeRow> types;
  {
    SqliteStatement q(db_.handle(), QStringLiteral("select ID_FERT_TIPO, DESCRIZIONE, "
                                                   "ID_FERT_CLASSIFICAZIONE, BIO from FERT_TIPO "
                                                   "order by ID_FERT_TIPO"));
    while (q.next())
      types.push_back(
          {int(q.intColumn(0)), q.textColumn(1), int(q.intColumn(2)), q.intColumn(3) != 0});
  }
  // A company can be in both lists, as the two flags are tested separately. Neither list may be
  // empty, because the draws below index up to size minus one.
  QList<int> makers, distributors;
  QHash<int, QString> companyNames;
  {
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select ID_FERT_FABB, RAG_SOC, FLAG_FABB, "
                                     "FLAG_DIST from FERT_FABB order by ID_FERT_FABB"));
    while (q.next()) {
      const int id = int(q.intColumn(0));
      companyNames.insert(id, q.textColumn(1));
      if (q.intColumn(2)) makers << id;
      if (q.intColumn(3)) distributors << id;
    }
  }
  QHash<int, int> titleGroup, mesoGroup, microGroup;  // element -> ID_FERT_TIT_RAGGR1
  // Fills a map from element to title group. The left join keeps elements without a visible title,
  // and those get group 0.
  auto readGroups = [&](const QString &table, const QString &key, QHash<int, int> &into) {
    SqliteStatement q(db_.handle(),
                      QStringLiteral("select e.%1, v.ID_FERT_TIT_RAGGR1 from %2 e "
                                     "left join FERT_TIT_VISIBILI v on "
                                     "v.ID_FERT_TIT_VISIBILI = e.ID_FERT_TIT_VISIBILI")
                          .arg(key, table));
    while (q.next()) into.insert(int(q.intColumn(0)), q.isNullColumn(1) ? 0 : int(q.intColumn(1)));
  };
  readGroups(QStringLiteral("FERT_TIT"), QStringLiteral("ID_FERT_TIT"), titleGroup);
  readGroups(QStringLiteral("FERT_MESO"), QStringLiteral("ID_FERT_MESO"), mesoGroup);
  readGroups(QStringLiteral("FERT_MICRO"), QStringLiteral("ID_FERT_MICRO"), microGroup);
  // The visible materials are split into two pools by their BIO flag. A pool must hold at least
  // one entry before a product draws from it.
  QList<int> organicMaterials, mineralMaterials;
  {
    SqliteStatement q(db_.handle(), QStringLiteral("select ID_FERT_MATP, BIO from FERT_MATP "
                                                   "where VISIBILE = 1 order by ID_FERT_MATP"));
    while (q.next()) (q.intColumn(1) ? organicMaterials : mineralMaterials) << int(q.intColumn(0));
  }

  // The statements are prepared once here and rebound for each row, which spares thousands of
  // repeated preparations.
  SqliteStatement product(
      db_.handle(),
      QStringLiteral("insert into FERT_PROD (ID_FERT_PROD, NOME_COMM, NUM_REG, ANNO, ID_FERT_TIPO, "
                     "ID_FERT_FABB, ID_FERT_NORM_RIF, ID_FERT_ALL, COD_FORMULAZIONE, "
                     "COD_AVVERTENZA_CLP, BIO, CATALOGO, ELIMINATO, NON_VIS, DISTRIBUTORI, "
                     "CONFEZIONE, FERT_NOTE_PRODOTTO) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
  // The unit is written into the SQL and takes no parameter, so NOTE is parameter 5 and EXTRASIAN
  // 6. The two statements for meso and micro elements share this layout.
  SqliteStatement title(db_.handle(), QStringLiteral("insert into FERT_TIT_PER_PROD (ID_FERT_PROD, "
                                                     "ID_FERT_TIT, ID_FERT_TIT_RAGGR1, VALORE, "
                                                     "COD_UM_DOSE, NOTE, EXTRASIAN) values "
                                                     "(?,?,?,?,'PERC',?,?)"));
  SqliteStatement meso(db_.handle(), QStringLiteral("insert into FERT_MESO_PER_PROD (ID_FERT_PROD, "
                                                    "ID_FERT_MESO, ID_FERT_TIT_RAGGR1, VALORE, "
                                                    "COD_UM_DOSE, NOTE, EXTRASIAN) values "
                                                    "(?,?,?,?,'PERC',?,?)"));
  SqliteStatement micro(db_.handle(),
                        QStringLiteral("insert into FERT_MICRO_PER_PROD "
                                       "(ID_FERT_PROD, ID_FERT_MICRO, "
                                       "ID_FERT_TIT_RAGGR1, VALORE, COD_UM_DOSE, "
                                       "NOTE, EXTRASIAN) values (?,?,?,?,'PERC',?,?)"));
  SqliteStatement material(db_.handle(), QStringLiteral("insert into FERT_MATP_PER_PROD "
                                                        "(ID_FERT_PROD, ID_FERT_MATP, NOTE, "
                                                        "EXTRASIAN) values (?,?,?,?)"));
  SqliteStatement method(db_.handle(),
                         QStringLiteral("insert into FERT_MOD_APPL_PER_PROD "
                                        "(ID_FERT_PROD, ID_FERT_MOD_APPL) values (?,?)"));
  SqliteStatement distributor(db_.handle(), QStringLiteral("insert into FERT_PROD_PER_DIST "
                                                           "(ID_FERT_PROD, ID_FERT_FABB, "
                                                           "URL_CATALOGO) values (?,?,?)"));
  SqliteStatement pictogram(db_.handle(),
                            QStringLiteral("insert into FERT_PITTOGRAMMI_PER_PRODOTTO "
                                           "(ID_FERT_PROD, COD_PITTOGRAMMA) values (?,?)"));
  QSet<QString> names;
  for (int i = 0; i < sizes_.fertilisers; ++i) {
    Random r = Random::stream(seed_, uint64_t(i), 6);
    const int id = i + 1;
    // While i is below the number of types, each type is taken once in ID order, so with enough
    // products no type is left without one.
    const TypeRow &type =
        i < int(types.size()) ? types[size_t(i)] : types[size_t(r.range(0, int(types.size()) - 1))];
    // Names: a few written for the name search (k/c, i/y, decimal marks,
    // hyphens, a quote, a percent sign, an underscore), the others made of
    // parts.
    QString name = fixedName(i);
    if (name.isEmpty()) name = randomName(r, names);
    names.insert(name.toLower());
    const int maker = makers[r.range(0, int(makers.size()) - 1)];
    const bool liquid = r.chance(0.35);
    const int root = type.classification;
    // Classes 4 to 12 give annex 1, so 11 gives 1 and 15 gives 2. Classes with no test here, such
    // as 19 or 20, fall through to 5.
    const int annex = root >= 4 && root <= 12    ? 1
                      : root == 14 || root == 15 ? 2
                      : root == 17               ? 3
                      : root == 21               ? 4
                                                 : 5;
    // The tests run in order, and a failed chance falls through to the next. For a class with no
    // branch of its own, 5% get P, then 30% of the remaining 95%, about 28.5%, get N without a
    // pictogram. The rest have an empty warning.
    QString warning;
    QStringList pictos;
    if (i == 5) {  // one fertiliser with six pictograms
      warning = QStringLiteral("P");
      pictos = {QStringLiteral("GHS03"), QStringLiteral("GHS05"), QStringLiteral("GHS06"),
                QStringLiteral("GHS07"), QStringLiteral("GHS08"), QStringLiteral("GHS09")};
    } else if (root == 4 && r.chance(0.5)) {
      warning = QStringLiteral("A");
      pictos = {QStringLiteral("GHS07")};
    } else if (root == 9 && r.chance(0.5)) {
      warning = QStringLiteral("A");
      pictos = {QStringLiteral("GHS07"), QStringLiteral("GHS09")};
    } else if (r.chance(0.05)) {
      warning = QStringLiteral("P");
      pictos = {QStringLiteral("GHS05")};
    } else if (r.chance(0.3)) {
      warning = QStringLiteral("N");
    }
    // A repeated draw is dropped, so a product has one to three distributors. The same list feeds
    // both the text column of the product and the FERT_PROD_PER_DIST rows, which keeps the two in
    // agreement.
    QList<int> chosen;
    const int count = r.range(1, 3);
    for (int k = 0; k < count; ++k) {
      const int d = distributors[r.range(0, int(distributors.size()) - 1)];
      if (!chosen.contains(d)) chosen << d;
    }
    QStringList distributorNames;
    for (int d : chosen) distributorNames << companyNames.value(d);

    // A running parameter number: the binds below must stay in the order of the column list of the
    // insert.
    int c = 1;
    product.bindInt(c++, id);
    product.bindText(c++, name);
    // About 8 in 100 products get 9999. The others get a number padded to seven digits, such as
    // 0012345/18.
    product.bindText(c++, r.chance(0.08) ? QStringLiteral("9999")
                                         : QStringLiteral("%1/%2")
                                               .arg(r.range(10000, 99999), 7, 10, QLatin1Char('0'))
                                               .arg(r.range(10, 26)));
    product.bindInt(c++, r.range(2010, 2026));
    product.bindInt(c++, type.id);
    product.bindInt(c++, maker);
    // Classes 11 and 12 give 2, about a fifth of class 4 gives 3, and everything else gives 1.
    product.bindInt(c++, root == 11 || root == 12 ? 2 : root == 4 && r.chance(0.2) ? 3 : 1);
    product.bindInt(c++, annex);
    product.bindText(c++, liquid ? QStringLiteral("F19") : QStringLiteral("F13"));
    product.bindText(c++, warning);
    // Products of a non-organic type always get 0, and no chance is drawn for them.
    product.bindInt(c++, type.organic && r.chance(0.8));
    product.bindInt(c++, r.chance(0.8));
    product.bindInt(c++, r.chance(0.06));
    // The first six products are never hidden, among them the one with six pictograms.
    product.bindInt(c++, i > 5 && r.chance(0.02));
    product.bindText(c++, distributorNames.join(QStringLiteral(", ")));
    product.bindText(c++, liquid ? QStringLiteral("Tanica da 5 kg; cisternetta da 1000 kg")
                                 : QStringLiteral("Sacco da 25 kg; big bag da 500 kg"));
    product.bindText(c++, r.chance(0.3) ? QStringLiteral("Conservare in luogo asciutto, lontano "
                                                         "da fonti di calore.")
                                        : QString());
    // The rows written below carry this product's ID, so the product itself goes in first.
    product.execute();

    // One fertiliser declares a main title of every group of main titles,
    // and below every secondary and micro element: more groups than the
    // titles table has columns.
    std::vector<Title> titles =
        i == 6 ? std::vector<Title>{{1, 15, 15}, {5, 1, 1},    {6, 8, 8},  {8, 12, 12},
                                    {9, 10, 10}, {10, 18, 18}, {11, 3, 3}, {12, 8, 8}}
               : mainTitles(root, type.name, r);
    // Left uninitialised, and read only once StatedGrade has returned true.
    int grade[3];
    if (StatedGrade(name, grade[0], grade[1], grade[2])) titles = withGrade(titles, grade);
    for (const Title &t : titles) {
      title.bindInt(1, id);
      title.bindInt(2, t.id);
      title.bindInt(3, titleGroup.value(t.id));
      title.bindDouble(4, valueIn(t, r));
      title.bindText(5, r.chance(0.1) ? QStringLiteral("Titolo minimo garantito") : QString());
      title.bindInt(6, r.chance(0.1));
      title.execute();
    }
    QList<int> mesos;
    // Classes 8 and 17 get two elements: 2 for magnesium types or 1 for the others, followed by 3.
    // Other classes have a 35% chance of a single one.
    if (root == 8 || root == 17)
      mesos << (type.name.contains(QLatin1String("magnesio")) ? 2 : 1) << 3;
    else if (r.chance(0.35))
      mesos << r.range(1, 4);
    if (i == 6) mesos = {1, 2, 3, 4};  // every secondary element on one product
    for (int m : mesos) {
      meso.bindInt(1, id);
      meso.bindInt(2, m);
      meso.bindInt(3, mesoGroup.value(m));
      // Gives 2 to 32 in steps of a tenth; a draw of 0.5 gives 17.
      meso.bindDouble(4, std::round((2 + 30 * r.real()) * 10) / 10);
      meso.bindText(5, QString());
      meso.bindInt(6, r.chance(0.15));
      meso.execute();
    }
    QList<int> micros;
    if (root == 9)
      micros << (type.name.contains(QLatin1String("ferro"))  ? 4
                 : type.name.contains(QLatin1String("boro")) ? 1
                                                             : r.range(1, 7));
    // A mixture replaces the single element chosen above. Other products, including the rest of
    // class 9, have a 25% chance of one more, which may repeat the element they already have.
    if (root == 9 && type.name.startsWith(QLatin1String("Miscela")))
      micros = {1, 3, 4, 5, 6, 7};
    else if (r.chance(0.25))
      micros << r.range(1, 7);
    if (i == 6) micros = {1, 2, 3, 4, 5, 6, 7};
    // Drops such a repeat, so a product has one row per micro element.
    QSet<int> seenMicro;
    for (int m : micros) {
      if (seenMicro.contains(m)) continue;
      seenMicro.insert(m);
      micro.bindInt(1, id);
      micro.bindInt(2, m);
      micro.bindInt(3, microGroup.value(m));
      // The added 0.01 keeps the smallest value from rounding to zero at two decimals.
      micro.bindDouble(4, std::round((0.01 + 6 * r.real()) * 100) / 100);
      micro.bindText(5, QString());
      micro.bindInt(6, r.chance(0.15));
      micro.execute();
    }
    // Decided by the class and not by the type's organic flag. These classes always declare
    // organic materials, while about one in ten of the others declares mineral ones.
    const bool organicKind =
        root == 6 || root == 7 || root == 11 || root == 14 || root == 15 || root == 19;
    if (organicKind || r.chance(0.1)) {
      const QList<int> &pool = organicKind ? organicMaterials : mineralMaterials;
      QSet<int> used;
      const int n = r.range(1, 3);
      for (int k = 0; k < n; ++k) {
        const int m = pool[r.range(0, int(pool.size()) - 1)];
        if (used.contains(m)) continue;
        used.insert(m);
        material.bindInt(1, id);
        material.bindInt(2, m);
        material.bindText(3, r.chance(0.2) ? QStringLiteral("Origine nazionale") : QString());
        material.bindInt(4, r.chance(0.2));
        material.execute();
      }
    }
    QSet<int> methods;
    // Liquids get method 2 or 3. Solids get 1 half of the time, otherwise 4 or 5. The extra method
    // below may be any of the five, and the set absorbs a repeat.
    methods.insert(liquid ? r.range(2, 3) : r.chance(0.5) ? 1 : r.range(4, 5));
    if (r.chance(0.3)) methods.insert(r.range(1, 5));
    QList<int> methodList = methods.values();
    // A QSet has no stable order, so the list is sorted to insert the rows in the same order on
    // each run.
    std::sort(methodList.begin(), methodList.end());
    for (int m : methodList) {
      method.bindInt(1, id);
      method.bindInt(2, m);
      method.execute();
    }
    for (int d : chosen) {
      distributor.bindInt(1, id);
      distributor.bindInt(2, d);
      distributor.bindText(
          3,
          r.chance(0.2)
              ? QStringLiteral("https://cataloghi.fertilizzanti.example/%1-%2.pdf").arg(id).arg(d)
              : QString());
      distributor.execute();
    }
    for (const QString &g : pictos) {
      pictogram.bindInt(1, id);
      pictogram.bindText(2, g);
      pictogram.execute();
    }
  }
}
