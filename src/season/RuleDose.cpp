// Rule b: the dose at most the label's maximum, compared in the same unit
// (l/ha with ml/ha, kg/ha with g/ha, per hectolitre through the water
// volume). A unit that does not compare is a warning that says so.
#include "Common/NumberText.h"
#include "season/DoseUnits.h"
#include "season/SeasonRules.h"

namespace {

QString Quantity(double value, const QString &unit) {
  return GeneralNumberText(value) + QLatin1Char(' ') + unit;
}

struct LabelMaximum {
  double value = 0;
  QString unitCode, unit;
};

}  // namespace

void CheckDose(const SeasonContext &context, int index, FindingSink &sink) {
  const Treatment &t = context.treatments.at(index);
  const QChar rule('b');
  const FindingSource label = FindingSource::Label;
  const QList<const LabelDoseFact *> doses = LabelDosesSetting(context, index, LabelLimit::Dose);
  if (doses.isEmpty()) {
    sink.notChecked(index, rule, label, QStringLiteral("dose massima in etichetta"));
    return;
  }
  if (t.doseHa <= 0) {
    sink.notChecked(index, rule, label, QStringLiteral("dose del trattamento"));
    return;
  }
  const std::optional<DoseUnit> used = DoseUnitOf(t.doseUnitCode, t.doseUnit);
  QString usedUnit =
      t.doseUnit.isEmpty() ? context.facts->unitNames.value(t.doseUnitCode) : t.doseUnit;
  if (usedUnit.isEmpty()) usedUnit = t.doseUnitCode;
  if (!used) {
    sink.add(index, rule, FindingLevel::Warning, label,
             QStringLiteral("Dose ") + Quantity(t.doseHa, usedUnit) +
                 QStringLiteral(": unità non confrontabile con la dose in etichetta"));
    return;
  }
  // Each record compared in its own unit: its first maximum, or the second
  // when only that one compares with the unit used (kg/ha against g/hl); a
  // maximum in the same basis as the dose (per ha, per hl) goes first, as it
  // needs no water volume.
  struct Comparison {
    const LabelDoseFact *record = nullptr;
    LabelMaximum maximum;
    double converted = 0;
    double ratio() const { return converted / maximum.value; }
  };
  const auto compare = [&](const LabelDoseFact &d) -> std::optional<Comparison> {
    const LabelMaximum maxima[] = {{d.doseMax, d.doseUnitCode, d.doseUnit},
                                   {d.dose2Max, d.dose2UnitCode, d.dose2Unit}};
    for (int pass = 0; pass < 2; ++pass)
      for (const LabelMaximum &m : maxima) {
        if (m.value <= 0) continue;
        const std::optional<DoseUnit> unit = DoseUnitOf(m.unitCode, m.unit);
        if (!unit || (pass == 0 && unit->perHectolitre != used->perHectolitre)) continue;
        if (const std::optional<double> c = ConvertDose(t.doseHa, *used, *unit, t.waterHa))
          return Comparison{&d, m, *c};
      }
    return std::nullopt;
  };
  // The record that allows this dose most decides; one that allows less
  // (another stage or method of the label) is said as a warning.
  std::optional<Comparison> loosest, strictest;
  for (const LabelDoseFact *d : doses)
    if (const std::optional<Comparison> c = compare(*d)) {
      if (!loosest || c->ratio() < loosest->ratio()) loosest = c;
      if (!strictest || c->ratio() > strictest->ratio()) strictest = c;
    }
  if (!loosest) {
    const LabelDoseFact &d = *doses.first();
    const bool needsWater = used->perHectolitre || d.doseUnitCode.endsWith(QLatin1String("HL"));
    sink.add(index, rule, FindingLevel::Warning, label,
             QStringLiteral("Dose ") + Quantity(t.doseHa, usedUnit) +
                 (needsWater && t.waterHa <= 0
                      ? QStringLiteral(": senza volume d'acqua non confrontabile con la dose max ")
                      : QStringLiteral(": unità non confrontabile con la dose max ")) +
                 Quantity(d.doseMax, d.doseUnit) + QStringLiteral(" (etichetta)"));
    return;
  }
  const auto over = [&](const Comparison &c) {
    QString shown = QStringLiteral("Dose ") + Quantity(t.doseHa, usedUnit);
    // In another unit the comparison shows the dose converted as well.
    if (c.maximum.unit.compare(usedUnit, Qt::CaseInsensitive) != 0)
      shown += QStringLiteral(" (") + Quantity(c.converted, c.maximum.unit) + QLatin1Char(')');
    return shown + QStringLiteral(" > Dose max ") + Quantity(c.maximum.value, c.maximum.unit);
  };
  // A hair above the maximum from the arithmetic of the conversion is not
  // an over-dose.
  const double tolerance = 1 + 1e-9;
  if (loosest->ratio() > tolerance)
    sink.add(index, rule, FindingLevel::Breach, label,
             over(*loosest) + QStringLiteral(" (etichetta)"));
  else if (strictest->ratio() > tolerance)
    sink.add(index, rule, FindingLevel::Warning, label,
             over(*strictest) + QStringLiteral(" di un'altra dose in etichetta (etichetta)"));
}
