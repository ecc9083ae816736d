#include "disciplines/DisciplineListRules.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "data/TDmVek.h"

namespace {

// Codes compare as the server compares them: without regard to case or
// trailing blanks.
QString key(const QString &code) {
  return code.trimmed().toUpper();
}

QString quotedList(const QSet<QString> &values) {
  QStringList quoted;
  for (const QString &value : values) quoted << QuotedStr(value);
  quoted.sort();
  return quoted.join(QLatin1Char(','));
}

void visitRows(const QStringList &statement, const QString &connectionName,
               const std::function<void(const QSqlQuery &)> &visit) {
  SqlQuery query(QStringLiteral("qDiscRegole"), nullptr, connectionName);
  query.setSql(statement);
  query.forEachRow(visit);
}

// A value read from the database: null stays null, so that it equals no
// code (as "=" in a statement).
bool sameCode(const QVariant &stored, const QString &code) {
  return !stored.isNull() && key(stored.toString()) == key(code);
}

struct Use {
  int plantProduct;
  bool revoked;
  bool otherInterval;
};

struct Limit {
  QVariant crop, pa2, pa3;
  int count;
  QString period;
  qlonglong id;  // the table's key: the first limit is the smallest
};

}  // namespace

QStringList HasTypeStatement(const QString &substance, const QString &type) {
  return {QStringLiteral(" select COD_TIPO from TIPI_PER_PA "),
          QStringLiteral(" where COD_PA = ") + QuotedStr(substance),
          QStringLiteral(" and COD_TIPO = ") + QuotedStr(type)};
}

QStringList SubstanceUsesStatement(const QString &pa1, const QString &pa2, const QString &pa3,
                                   int plantProductId) {
  return {QStringLiteral(" select REVOCATO, CARENZA_DIVERSA from IMPIEGHI_PA "),
          QStringLiteral(" where CODICE_PA in ( ") + QuotedStr(pa1) + QStringLiteral(", ") +
              QuotedStr(pa2) + QStringLiteral(", ") + QuotedStr(pa3) + QStringLiteral(")"),
          QStringLiteral(" and IMPIEGO = 1"), QStringLiteral(" and ID_PV in "),
          QStringLiteral(" (select ID_PV from dbo.GET_LISTA_PV_PADRE( ") +
              QString::number(plantProductId) + QStringLiteral("))")};
}

QStringList TreatmentLimitStatement(const DisciplineRuleRow &row) {
  QStringList lines{QStringLiteral(" select MAX_TRATT_PER, NUM_MAX_TRATT, CODICE_PA1, "),
                    QStringLiteral(" CODICE_PA2, CODICE_PA3 "),
                    QStringLiteral(" from DISC_N_MAX_TRATT_X_SA "),
                    QStringLiteral(" where COD_REGIONE = ") + QuotedStr(row.region)};
  if (!IsBlank(row.crop)) lines << QStringLiteral("and COD_COLT_DISC = ") + QuotedStr(row.crop);
  lines << QStringLiteral("and CODICE_PA1 = ") + QuotedStr(row.pa1);
  // A partner the row lacks must be lacking in the limit too.
  lines << (IsBlank(row.pa2) ? QStringLiteral("and coalesce(rtrim(CODICE_PA2), '') = ''")
                             : QStringLiteral("and CODICE_PA2 = ") + QuotedStr(row.pa2));
  lines << (IsBlank(row.pa3) ? QStringLiteral("and coalesce(rtrim(CODICE_PA3), '') = ''")
                             : QStringLiteral("and CODICE_PA3 = ") + QuotedStr(row.pa3));
  return lines;
}

QString TreatmentLimitText(const std::vector<TreatmentLimit> &limits) {
  QString text;
  for (const TreatmentLimit &limit : limits)
    if (limit.count > 0)
      AppendWithSep(
          text,
          QString::number(limit.count) + QStringLiteral(" ") + TDmVek::PeriodText(limit.period),
          QStringLiteral(", "));
  return text;
}

bool HasType(const QString &substance, const QString &type, const QString &connectionName) {
  if (IsBlank(substance)) return false;
  bool found = false;
  visitRows(HasTypeStatement(substance, type), connectionName,
            [&found](const QSqlQuery &) { found = true; });
  return found;
}

std::vector<DisciplineRowOutcome> ComputeDisciplineRows(const std::vector<DisciplineRuleRow> &rows,
                                                        const QString &connectionName) {
  std::vector<DisciplineRowOutcome> outcomes(rows.size());
  if (rows.empty()) return outcomes;

  // 1. The coadjuvants among the first substances.
  QSet<QString> firstSubstances;
  for (const DisciplineRuleRow &row : rows)
    if (!IsBlank(row.pa1)) firstSubstances.insert(row.pa1.trimmed());
  QSet<QString> coadjuvants;
  if (!firstSubstances.isEmpty())
    visitRows(
        {QStringLiteral("select COD_PA from TIPI_PER_PA"),
         QStringLiteral("where COD_TIPO = ") + QuotedStr(kCoadjuvantType),
         QStringLiteral("and COD_PA in (") + quotedList(firstSubstances) + QStringLiteral(")")},
        connectionName,
        [&](const QSqlQuery &r) { coadjuvants.insert(key(r.value(0).toString())); });

  // 2. The crops of the rows that look at uses, with their parents.
  std::vector<bool> looksAtUses(rows.size(), false);
  QSet<int> crops;
  QSet<QString> substances;
  for (size_t i = 0; i < rows.size(); ++i) {
    const DisciplineRuleRow &row = rows[i];
    if (IsBlank(row.pa1) || coadjuvants.contains(key(row.pa1))) continue;
    looksAtUses[i] = true;
    // Calcola does nothing without a plant product: no use is found.
    if (row.plantProductId <= 0) continue;
    crops.insert(row.plantProductId);
    for (const QString *code : {&row.pa1, &row.pa2, &row.pa3})
      if (!IsBlank(*code)) substances.insert(code->trimmed());
  }
  QHash<int, QSet<int>> lineage;  // crop → itself and its parents
  QSet<int> plantProducts;
  if (!crops.isEmpty()) {
    QStringList parts;
    QList<int> sorted = crops.values();
    std::sort(sorted.begin(), sorted.end());
    for (int crop : sorted)
      parts << QStringLiteral("select %1 as BASE, ID_PV from dbo.GET_LISTA_PV_PADRE(%1)").arg(crop);
    visitRows({parts.join(QStringLiteral(" union all "))}, connectionName, [&](const QSqlQuery &r) {
      lineage[r.value(0).toInt()].insert(r.value(1).toInt());
      plantProducts.insert(r.value(1).toInt());
    });
  }

  // 3. The authorised uses of those substances on those plant products.
  QHash<QString, std::vector<Use>> uses;  // substance → uses
  if (!substances.isEmpty() && !plantProducts.isEmpty()) {
    QStringList ids;
    for (int id : plantProducts) ids << QString::number(id);
    ids.sort();
    visitRows(
        {QStringLiteral("select CODICE_PA, ID_PV, REVOCATO, CARENZA_DIVERSA from IMPIEGHI_PA"),
         QStringLiteral("where IMPIEGO = 1"),
         QStringLiteral("and CODICE_PA in (") + quotedList(substances) + QStringLiteral(")"),
         QStringLiteral("and ID_PV in (") + ids.join(QLatin1Char(',')) + QStringLiteral(")")},
        connectionName, [&](const QSqlQuery &r) {
          uses[key(r.value(0).toString())].push_back(
              {r.value(1).toInt(), VarToBoolZ(r.value(2)), VarToBoolZ(r.value(3))});
        });
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!looksAtUses[i]) continue;
    const DisciplineRuleRow &row = rows[i];
    DisciplineRowOutcome &out = outcomes[i];
    bool any = false, allRevoked = true, allOtherInterval = true;
    if (row.plantProductId > 0) {
      const QSet<int> &line = lineage[row.plantProductId];
      QSet<QString> codes;  // "in (a, b, c)" counts a use once
      for (const QString *code : {&row.pa1, &row.pa2, &row.pa3})
        if (!IsBlank(*code)) codes.insert(key(*code));
      for (const QString &code : codes)
        for (const Use &use : uses.value(code))
          if (line.contains(use.plantProduct)) {
            any = true;
            allRevoked = allRevoked && use.revoked;
            allOtherInterval = allOtherInterval && use.otherInterval;
          }
    }
    out.authorised = any;
    out.revoked = any && allRevoked;
    out.stocks = any && allOtherInterval;
  }

  // 4. The treatment limits of the rows' regions and first substances, in
  // key order: each row takes those of its exact combination.
  QSet<QString> regions, firsts, ruleCrops;
  bool everyRowHasACrop = true;
  for (const DisciplineRuleRow &row : rows) {
    regions.insert(row.region);
    firsts.insert(row.pa1);
    if (IsBlank(row.crop))
      everyRowHasACrop = false;
    else
      ruleCrops.insert(row.crop.trimmed());
  }
  QHash<QString, std::vector<Limit>> limits;  // region + first substance → limits
  const auto limitKey = [](const QString &region, const QString &pa1) {
    return key(region) + QLatin1Char('\x1f') + key(pa1);
  };
  // A row with a crop looks only at the limits of its crop: when every row
  // has one, the limits of other crops are not read. The limits are put in
  // key order here, which leaves the engine free to read them by its index.
  QStringList limitStatement{
      QStringLiteral("select COD_REGIONE, CODICE_PA1, COD_COLT_DISC, CODICE_PA2, CODICE_PA3,"),
      QStringLiteral("NUM_MAX_TRATT, MAX_TRATT_PER, ID from DISC_N_MAX_TRATT_X_SA"),
      QStringLiteral("where COD_REGIONE in (") + quotedList(regions) + QStringLiteral(")"),
      QStringLiteral("and CODICE_PA1 in (") + quotedList(firsts) + QStringLiteral(")")};
  if (everyRowHasACrop)
    limitStatement << QStringLiteral("and COD_COLT_DISC in (") + quotedList(ruleCrops) +
                          QStringLiteral(")");
  visitRows(limitStatement, connectionName, [&](const QSqlQuery &r) {
    limits[limitKey(r.value(0).toString(), r.value(1).toString())].push_back(
        {r.value(2), r.value(3), r.value(4), r.value(5).toInt(), r.value(6).toString(),
         r.value(7).toLongLong()});
  });
  for (std::vector<Limit> &found : limits)
    std::sort(found.begin(), found.end(),
              [](const Limit &a, const Limit &b) { return a.id < b.id; });
  // A partner of the row must be the limit's; a partner the row lacks must
  // be lacking in the limit.
  const auto samePartner = [](const QVariant &stored, const QString &code) {
    return IsBlank(code) ? IsBlank(stored.toString()) : sameCode(stored, code);
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const DisciplineRuleRow &row = rows[i];
    const auto found = limits.constFind(limitKey(row.region, row.pa1));
    if (found == limits.constEnd()) continue;
    std::vector<TreatmentLimit> matching;
    for (const Limit &limit : *found) {
      if (!IsBlank(row.crop) && !sameCode(limit.crop, row.crop)) continue;
      if (!samePartner(limit.pa2, row.pa2) || !samePartner(limit.pa3, row.pa3)) continue;
      matching.push_back({limit.count, limit.period});
    }
    outcomes[i].limit = TreatmentLimitText(matching);
  }
  return outcomes;
}
