#include "season/UsableProducts.h"

#include <QSet>
#include <algorithm>

#include "season/DoseUnits.h"

Treatment ProposedTreatment(const Parcel &parcel, const SeasonFacts &facts,
                            const QString &productCode, const QDate &day,
                            const QString &adversityCode) {
  Treatment t;
  t.parcelId = parcel.row.id;
  // At the end of the day: the day's own treatments come before it.
  t.start = QDateTime(day, QTime(23, 59, 59));
  t.productCode = productCode;
  t.cropId = parcel.cropId;
  t.cropName = parcel.cropName;
  t.eppoCode = parcel.eppoCode;
  t.variety = parcel.variety;
  t.adversityCode = adversityCode;
  t.adversityName = facts.adversityNames.value(adversityCode);
  t.surfaceHa = parcel.areaHa;
  if (const ProductFact *p = facts.product(productCode)) {
    t.productName = p->name;
    t.registrationNumber = p->registrationNumber;
  }
  const QList<const LabelDoseFact *> doses =
      MostPermissiveFirst(LabelDosesOn(facts, productCode, day, adversityCode), LabelLimit::Dose);
  if (!doses.isEmpty()) {
    const LabelDoseFact &d = *doses.first();
    t.doseHa = d.doseMax;
    t.doseUnitCode = d.doseUnitCode;
    t.doseUnit = d.doseUnit;
    // A dose per hectolitre needs its water: the label's largest volume,
    // else a common one for spraying, 1000 l/ha.
    const std::optional<DoseUnit> unit = DoseUnitOf(d.doseUnitCode, d.doseUnit);
    if (unit && unit->perHectolitre) t.waterHa = d.waterMax > 0 ? d.waterMax : 1000;
  }
  t.quantityTotal = t.doseHa * t.surfaceHa;
  return t;
}

namespace {

void FillLabelFacts(ProductAnswer &a, const SeasonContext &context, int index) {
  const Treatment &t = context.treatments.at(index);
  const QList<const LabelDoseFact *> doses =
      MostPermissiveFirst(ApplicableLabelDoses(context, index), LabelLimit::Dose);
  a.labelled = !ApplicableLabelDoses(context, index).isEmpty();
  if (!doses.isEmpty()) {
    const LabelDoseFact &d = *doses.first();
    a.doseMin = d.doseMin;
    a.doseMax = d.doseMax;
    a.doseUnitCode = d.doseUnitCode;
    a.doseUnit = d.doseUnit;
  }
  const QList<const LabelDoseFact *> intervals =
      LabelDosesSetting(context, index, LabelLimit::Interval);
  if (!intervals.isEmpty()) {
    a.intervalMin = intervals.first()->intervalMin;
    a.intervalMax = intervals.first()->intervalMax;
  }
  if (const ProductFact *p = context.facts->product(t.productCode)) {
    a.preHarvestDays = PreHarvestDays(*p);
    if (a.preHarvestDays) a.firstHarvest = t.start.date().addDays(*a.preHarvestDays);
    for (const QString &code : p->substances)
      if (const SubstanceFact *s = context.facts->substance(code))
        for (const QString &m : s->modesOfAction)
          if (!a.modesOfAction.contains(m)) a.modesOfAction << m;
  }
  // Left with this application: the most allowed less those before it.
  if (const std::optional<LabelCount> count = LabelCountOf(context, index)) {
    a.remainingLabel = std::max(0, count->max - count->count + 1);
    a.labelPeriod = count->period;
  }
  for (const RegionalCap &cap : RegionalCapsOf(context, index)) {
    const int left = std::max(0, cap.max - cap.count + 1);
    if (!a.remainingRegional || left < *a.remainingRegional) a.remainingRegional = left;
  }
}

}  // namespace

QList<ProductAnswer> WhatCanIUse(SeasonChecker &checker, const Parcel &parcel,
                                 const QList<Treatment> &treatments, const QDate &day,
                                 const QString &adversityCode, const QStringList &namedProducts) {
  QStringList codes = checker.loader().productsWithDoseAgainst(parcel.cropId, adversityCode);
  for (const QString &named : namedProducts)
    if (!named.isEmpty() && !codes.contains(named)) codes << named;
  const QSet<QString> productSet(codes.cbegin(), codes.cend());
  const SeasonFacts facts = checker.loader().load(parcel, productSet, day.year());

  QList<ProductAnswer> answers;
  for (const QString &code : std::as_const(codes)) {
    ProductAnswer a;
    a.productCode = code;
    const ProductFact *p = facts.product(code);
    a.product = p && !p->name.isEmpty() ? p->name : code;
    a.registrationNumber = p ? p->registrationNumber : QString();
    const Treatment proposed = ProposedTreatment(parcel, facts, code, day, adversityCode);
    const SeasonFindings findings = checker.checkProposed(
        parcel, treatments, proposed,
        [&a](const SeasonContext &context, int index) { FillLabelFacts(a, context, index); });
    for (const SeasonFinding &f : findings) {
      if (f.level == FindingLevel::Breach) a.reasons << UsableReason{f.rule, f.message};
      if (f.rule == QLatin1Char('i') && f.level == FindingLevel::Warning &&
          a.resistanceNote.isEmpty())
        a.resistanceNote = f.message;
    }
    a.usable = a.reasons.isEmpty();
    answers << a;
  }
  // Usable first, those that repeat a mode of action after them, then the
  // rest; by name within each.
  const auto rank = [](const ProductAnswer &a) {
    if (!a.usable) return 2;
    return a.resistanceNote.isEmpty() ? 0 : 1;
  };
  std::stable_sort(answers.begin(), answers.end(),
                   [&rank](const ProductAnswer &x, const ProductAnswer &y) {
                     if (rank(x) != rank(y)) return rank(x) < rank(y);
                     const int byName = x.product.compare(y.product, Qt::CaseInsensitive);
                     return byName != 0 ? byName < 0 : x.productCode < y.productCode;
                   });
  return answers;
}
