// Regional rules: the written rules repeated over their regions and, for the
// full-size archive, made-up rules for every crop until the wanted number of
// rows is reached.
#include "ArchiveGenerator.h"
#include "Common/VekError.h"
#include "SqliteDb.h"

namespace {

// One rule before it is spread over its regions. A DISCIPLINARI row is written for each entry of
// regions, so a rule with an empty list writes nothing. A count of 0 means no maximum and is
// stored as null.
struct RuleRow {
  QString crop, adversity, pa1, pa2, pa3, period, limitations, note, use;
  int count = 0;
  bool derogation = false;
  QStringList regions;
};

}  // namespace

// Gathers the written rules first and the made-up ones after them in one list, then writes that
// list region by region. This order matters: the position in the list tells the two kinds apart
// and also seeds the random stream of each row.
void ArchiveGenerator::generateDisciplines() {
  QHash<QString, int> regionYear;
  // Written rules may name any region in the table, active or not, while made-up rules are spread
  // over the active ones alone.
  QStringList activeRegions;
  {
    SqliteStatement q(
        db_.handle(),
        QStringLiteral("select COD_REGIONE, ANNO, ATTIVA from REGIONI order by COD_REGIONE"));
    while (q.next()) {
      regionYear.insert(q.textColumn(0), int(q.intColumn(1)));
      if (q.intColumn(2)) activeRegions << q.textColumn(0);
    }
  }
  std::vector<RuleRow> rules;
  const CsvSource &csv = disciplineRules_;
  for (size_t i = 0; i < csv.rows.size(); ++i) {
    RuleRow rule;
    rule.crop = csv.value(i, QStringLiteral("COD_COLT_DISC"));
    rule.adversity = csv.value(i, QStringLiteral("COD_AVVERSITA"));
    rule.pa1 = csv.value(i, QStringLiteral("CODICE_PA1"));
    rule.pa2 = csv.value(i, QStringLiteral("CODICE_PA2"));
    rule.pa3 = csv.value(i, QStringLiteral("CODICE_PA3"));
    // An empty or non-numeric field converts to 0, which later means no maximum.
    rule.count = csv.value(i, QStringLiteral("NUM_MAX_TRATT")).toInt();
    rule.period = csv.value(i, QStringLiteral("MAX_TRATT_PER"));
    rule.derogation = csv.value(i, QStringLiteral("MAX")) == QLatin1String("1");
    rule.limitations = csv.value(i, QStringLiteral("LIMITAZIONI_USO"));
    rule.note = csv.value(i, QStringLiteral("NOTE"));
    rule.use = csv.value(i, QStringLiteral("IMPIEGO"));
    // The codes are not trimmed after the split, so "A, B" yields " B" with its space, and the
    // check below compares it in that form.
    rule.regions = csv.value(i, QStringLiteral("REGIONI")).split(u',', Qt::SkipEmptyParts);
    for (const QString &region : rule.regions)
      if (!regionYear.contains(region))
        throw VekError(QStringLiteral("%1: regione %2 inesistente").arg(csv.where(i), region));
    rules.push_back(rule);
  }
  // Counts rows and not rules: one rule for three regions counts as 3. The target size is compared
  // with this number.
  int written = 0;
  for (const RuleRow &rule : rules) written += int(rule.regions.size());

  // Full size: made-up rule crops, their adversities and rules.
  if (sizes_.disciplineRows > written) {
    // Crops that already have a COLTURE_DISC row are left out below, so a made-up crop code is not
    // added beside an existing one.
    QSet<int> ruled;
    {
      SqliteStatement q(db_.handle(), QStringLiteral("select ID_PV from COLTURE_DISC"));
      while (q.next()) ruled.insert(int(q.intColumn(0)));
    }
    SqliteStatement crop(db_.handle(), QStringLiteral("insert into COLTURE_DISC (COD_COLT_DISC, "
                                                      "DECODIFICA, ID_PV, CODICE_PV, COMPLETA, "
                                                      "DIVERSA, SERRA) values (?,?,?,?,1,0,0)"));
    SqliteStatement adversity(
        db_.handle(),
        QStringLiteral("insert into AVVERSITA_PER_COLTURA (COD_AVV_COLT, COD_AVVERSITA, ID_PV, "
                       "NOME_ITA, NOME_SCI, COD_TIPO_INT, DISCIPLINARI) select ?, COD_AVVERSITA, "
                       "?, NOME_ITA, NOME_SCI, ?, 'S' from AVVERSITA where COD_AVVERSITA = ?"));
    std::vector<RuleRow> extra;
    int cropNumber = 0, adversityNumber = 0;
    for (const auto &[id, plant] : pv_) {
      if (!plant.isCrop || plant.level != 4 || ruled.contains(id)) continue;
      // Codes are numbered in the order of pv_ and padded with zeros: the first crop becomes
      // XC000001, the first adversity XA0000001.
      const QString cropCode = QStringLiteral("XC%1").arg(++cropNumber, 6, 10, QLatin1Char('0'));
      crop.bindText(1, cropCode);
      crop.bindText(2, plant.crop);
      crop.bindInt(3, id);
      crop.bindText(4, plant.code);
      crop.execute();
      // Turns the facts round: from substances with their targets to adversities with the
      // substances that act on them. A substance counts here if substanceCrops_ links it to this
      // crop.
      QHash<QString, QStringList> bySubstance;  // adversity -> substances
      for (const SubstanceFact &s : substances_) {
        if (!substanceCrops_.value(s.code).contains(id)) continue;
        for (const QString &a : adversitiesOn(s, id)) bySubstance[a] << s.code;
      }
      // The order of QHash keys can change between runs. Sorting fixes which adversity gets which
      // number, and the number also selects its random stream.
      QStringList adversities = bySubstance.keys();
      adversities.sort();
      for (const QString &a : adversities) {
        const QString code = QStringLiteral("XA%1").arg(++adversityNumber, 7, 10, QLatin1Char('0'));
        const QString kind = adversityType_.value(a);
        adversity.bindText(1, code);
        adversity.bindInt(2, id);
        adversity.bindText(3, kind == QLatin1String("INF")   ? QStringLiteral("DIS")
                              : kind == QLatin1String("FIS") ? QStringLiteral("FIT")
                                                             : QStringLiteral("DIF"));
        adversity.bindText(4, a);
        adversity.execute();
        Random r = Random::stream(seed_, uint64_t(adversityNumber), 3);
        const QStringList codes = bySubstance.value(a);
        std::vector<QString> list(codes.begin(), codes.end());
        // Each sampled substance becomes a rule of its own for the same crop and adversity. Its
        // regions are still empty and are filled once the total number of made-up rules is known.
        for (const QString &pa : r.sample(list, 5)) {
          RuleRow rule;
          rule.crop = cropCode;
          rule.adversity = code;
          rule.pa1 = pa;
          rule.count = r.range(0, 4);
          rule.period = QStringLiteral("A");
          rule.use = QStringLiteral("C");
          extra.push_back(rule);
        }
      }
    }
    if (!extra.empty()) {
      // Divides the missing rows by the made-up rules, rounding up. With 1000 rows wanted, 100
      // written and 200 extra rules, (900 + 199) / 200 gives 5 regions per rule. The number of
      // active regions caps it, so the total can stay below the wanted size.
      const int perRule = qBound(
          1, int((sizes_.disciplineRows - written + int(extra.size()) - 1) / int(extra.size())),
          int(activeRegions.size()));
      for (size_t i = 0; i < extra.size(); ++i) {
        Random r = Random::stream(seed_, i, 4);
        std::vector<QString> list(activeRegions.begin(), activeRegions.end());
        for (const QString &region : r.sample(list, perRule)) extra[i].regions << region;
        rules.push_back(extra[i]);
      }
    }
  }

  SqliteStatement insert(
      db_.handle(),
      QStringLiteral("insert into DISCIPLINARI (COD_REGIONE, COD_COLT_DISC, COD_AVVERSITA, "
                     "CODICE_PA1, CODICE_PA2, CODICE_PA3, NUM_MAX_TRATT, MAX_TRATT_PER, MAX, "
                     "LIMITAZIONI_USO, NOTE, IMPIEGO, ANNO) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
  // Full size: about half of the made-up rules with a count also have it
  // as a treatment limit of their substance on the crop, as the written
  // regional rules do.
  SqliteStatement limit(
      db_.handle(),
      QStringLiteral("insert into DISC_N_MAX_TRATT_X_SA (COD_REGIONE, COD_COLT_DISC, CODICE_PA1, "
                     "NUM_MAX_TRATT, MAX_TRATT_PER, ANNO) values (?,?,?,?,?,?)"));
  // Each CSV row gave exactly one rule, so indexes from this number on are made-up rules.
  const size_t writtenRules = csv.rows.size();
  for (size_t i = 0; i < rules.size(); ++i) {
    const RuleRow &rule = rules[i];
    for (int k = 0; k < rule.regions.size(); ++k) {
      // The first region keeps the written count; the others differ a little.
      Random r = Random::stream(seed_, i * 32 + uint64_t(k), 5);
      int count = rule.count;
      // The lower bound of 1 keeps a limit of 1 from dropping to 0, which would turn it into a
      // rule with no maximum.
      if (count > 0 && k > 0) count = qMax(1, count + r.range(-1, 1));
      insert.bindText(1, rule.regions[k]);
      insert.bindText(2, rule.crop);
      insert.bindText(3, rule.adversity);
      insert.bindText(4, rule.pa1);
      insert.bindText(5, rule.pa2);
      insert.bindText(6, rule.pa3);
      if (count > 0)
        insert.bindInt(7, count);
      else
        insert.bindNull(7);
      insert.bindText(8, count > 0 ? rule.period : QString());
      insert.bindInt(9, rule.derogation);
      insert.bindText(10, rule.limitations);
      insert.bindText(11, rule.note);
      insert.bindText(12, rule.use);
      insert.bindInt(13, regionYear.value(rule.regions[k]));
      insert.execute();
      if (i >= writtenRules && count > 0 && r.range(0, 1) == 0) {
        // The limit repeats the count already adjusted for this region, so it agrees with the
        // DISCIPLINARI row just written.
        limit.bindText(1, rule.regions[k]);
        limit.bindText(2, rule.crop);
        limit.bindText(3, rule.pa1);
        limit.bindInt(4, count);
        limit.bindText(5, rule.period);
        limit.bindInt(6, regionYear.value(rule.regions[k]));
        limit.execute();
      }
    }
  }
}
