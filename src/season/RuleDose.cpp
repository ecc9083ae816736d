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
  // The record that allows most: its first maximum, or the second when
  // only that one compares with the unit used (kg/ha against g/hl).
  const LabelDoseFact &d = *doses.first();
  const LabelMaximum maxima[] = {{d.doseMax, d.doseUnitCode, d.doseUnit},
                                 {d.dose2Max, d.dose2UnitCode, d.dose2Unit}};
  // A maximum in the same basis as the dose used compares without the
  // water volume, so it goes first.
  const LabelMaximum *chosen = nullptr;
  std::optional<double> converted;
  for (int pass = 0; pass < 2 && !converted; ++pass) {
    for (const LabelMaximum &m : maxima) {
      if (m.value <= 0) continue;
      const std::optional<DoseUnit> unit = DoseUnitOf(m.unitCode, m.unit);
      if (!unit || (pass == 0 && unit->perHectolitre != used->perHectolitre)) continue;
      converted = ConvertDose(t.doseHa, *used, *unit, t.waterHa);
      if (converted) {
        chosen = &m;
        break;
      }
    }
  }
  if (!chosen) {
    const bool needsWater = used->perHectolitre || d.doseUnitCode.endsWith(QLatin1String("HL"));
    sink.add(index, rule, FindingLevel::Warning, label,
             QStringLiteral("Dose ") + Quantity(t.doseHa, usedUnit) +
                 (needsWater && t.waterHa <= 0
                      ? QStringLiteral(": senza volume d'acqua non confrontabile con la dose max ")
                      : QStringLiteral(": unità non confrontabile con la dose max ")) +
                 Quantity(d.doseMax, d.doseUnit) + QStringLiteral(" (etichetta)"));
    return;
  }
  // A hair above the maximum from the arithmetic of the conversion is not
  // an over-dose.
  if (*converted > chosen->value * (1 + 1e-9)) {
    QString shown = QStringLiteral("Dose ") + Quantity(t.doseHa, usedUnit);
    // In another unit the comparison shows the dose converted as well.
    if (chosen->unit.compare(usedUnit, Qt::CaseInsensitive) != 0)
      shown += QStringLiteral(" (") + Quantity(*converted, chosen->unit) + QLatin1Char(')');
    sink.add(index, rule, FindingLevel::Breach, label,
             shown + QStringLiteral(" > Dose max ") + Quantity(chosen->value, chosen->unit) +
                 QStringLiteral(" (etichetta)"));
  }
}
