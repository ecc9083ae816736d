// What the rule units share: the sink of findings, the label-dose records
// of a treatment and the pre-harvest interval of a product.
#include <algorithm>

#include "Common/IniFile.h"
#include "season/SeasonRules.h"

void FindingSink::add(int index, QChar rule, FindingLevel level, FindingSource source,
                      const QString &message) {
  const Treatment &t = context_.treatments.at(index);
  SeasonFinding f;
  f.treatmentId = t.row.id;
  f.treatmentIndex = index;
  f.parcel = context_.parcel.name;
  f.treatmentDate = t.start.date();
  f.product = t.productName;
  f.registrationNumber = t.registrationNumber;
  f.rule = rule;
  f.level = level;
  f.source = source;
  f.message = message;
  findings << f;
}

QList<const LabelDoseFact *> LabelDosesOn(const SeasonFacts &facts, const QString &productCode,
                                          const QDate &day, const QString &adversityCode) {
  QList<const LabelDoseFact *> result;
  const ProductFact *product = facts.product(productCode);
  if (!product) return result;
  const QSet<QString> adversities =
      adversityCode.isEmpty() ? QSet<QString>()
                              : facts.adversityMembers.value(adversityCode, {adversityCode});
  for (const LabelDoseFact &d : product->doses) {
    if (d.validFrom.isValid() && d.validFrom > day) continue;
    if (d.expiry.isValid() && d.expiry <= day) continue;
    if (!adversities.isEmpty() && !adversities.contains(d.adversityCode)) continue;
    result << &d;
  }
  return result;
}

QList<const LabelDoseFact *> ApplicableLabelDoses(const SeasonContext &context, int index) {
  const Treatment &t = context.treatments.at(index);
  return LabelDosesOn(*context.facts, t.productCode, t.start.date(), t.adversityCode);
}

namespace {
double LimitValue(const LabelDoseFact &d, LabelLimit limit) {
  switch (limit) {
    case LabelLimit::Dose:
      return d.doseMax;
    case LabelLimit::Count:
      return d.maxTreatments;
    case LabelLimit::Interval:
      return d.intervalMin;
    case LabelLimit::Quantity:
      break;
  }
  return d.quantityMax;
}
}  // namespace

QList<const LabelDoseFact *> LabelDosesSetting(const SeasonContext &context, int index,
                                               LabelLimit limit) {
  return MostPermissiveFirst(ApplicableLabelDoses(context, index), limit);
}

QList<const LabelDoseFact *> MostPermissiveFirst(const QList<const LabelDoseFact *> &doses,
                                                 LabelLimit limit) {
  QList<const LabelDoseFact *> result;
  for (const LabelDoseFact *d : doses)
    if (LimitValue(*d, limit) > 0) result << d;
  // The most permissive record first: a larger dose, count or quantity, a
  // shorter interval; the key keeps equal ones in one order.
  std::stable_sort(result.begin(), result.end(),
                   [limit](const LabelDoseFact *a, const LabelDoseFact *b) {
                     const double va = LimitValue(*a, limit), vb = LimitValue(*b, limit);
                     if (va != vb) return limit == LabelLimit::Interval ? va < vb : va > vb;
                     return a->id < b->id;
                   });
  return result;
}

QString RegionalSourceText(const RegionalFacts &regional) {
  return QStringLiteral("disciplinare ") + regional.regionName + QLatin1Char(' ') +
         QString::number(regional.year);
}

std::optional<int> PreHarvestDays(const ProductFact &product) {
  std::optional<int> days;
  int level = -1;
  for (const ProductUseFact &u : product.uses) {
    if (!u.authorised || !u.interval || *u.interval < 0 || *u.interval >= 777) continue;
    if (u.level > level) {
      level = u.level;
      days = u.interval;
    } else if (u.level == level && *u.interval > *days) {
      days = u.interval;
    }
  }
  return days;
}

SeasonCheckSettings SeasonCheckSettingsFrom(const IniFile &settings) {
  SeasonCheckSettings s;
  const int run =
      settings.intValue(QStringLiteral("ASSISTENTE"),
                        QStringLiteral("MaxTrattamentiConsecutiviMoA"), s.resistanceRun);
  if (run >= 1) s.resistanceRun = run;
  return s;
}
