// Rule f: the quantity of the product per hectare over the calendar year
// at most the label's maximum quantity.
#include "Common/NumberText.h"
#include "season/DoseUnits.h"
#include "season/SeasonRules.h"

void CheckYearlyQuantity(const SeasonContext &context, int index, FindingSink &sink) {
  const QChar rule('f');
  const FindingSource label = FindingSource::Label;
  const QList<const LabelDoseFact *> doses =
      LabelDosesSetting(context, index, LabelLimit::Quantity);
  if (doses.isEmpty()) return;  // the label sets no yearly quantity
  const LabelDoseFact &d = *doses.first();
  const std::optional<DoseUnit> unit = DoseUnitOf(d.quantityUnitCode, d.quantityUnit);
  if (!unit || unit->perHectolitre) {
    sink.notChecked(index, rule, label, QStringLiteral("unità della quantità massima"));
    return;
  }
  const Treatment &current = context.treatments.at(index);
  const int year = current.start.date().year();
  double total = 0;
  for (int i = 0; i <= index; ++i) {
    const Treatment &t = context.treatments.at(i);
    if (t.productCode != current.productCode || t.start.date().year() != year) continue;
    const std::optional<DoseUnit> used = DoseUnitOf(t.doseUnitCode, t.doseUnit);
    const std::optional<double> amount =
        used ? ConvertDose(t.doseHa, *used, *unit, t.waterHa) : std::nullopt;
    if (!amount) {
      sink.add(index, rule, FindingLevel::Warning, label,
               QStringLiteral("Quantità annua non calcolabile: dose del ") +
                   DateText(t.start.date()) +
                   QStringLiteral(" in unità non confrontabile con la quantità max ") +
                   GeneralNumberText(d.quantityMax) + QLatin1Char(' ') + d.quantityUnit +
                   QStringLiteral(" (etichetta)"));
      return;
    }
    total += *amount;
  }
  if (total > d.quantityMax * (1 + 1e-9))
    sink.add(index, rule, FindingLevel::Breach, label,
             QStringLiteral("Quantità nell'anno ") + GeneralNumberText(total) + QLatin1Char(' ') +
                 d.quantityUnit + QStringLiteral(" > Quantità max ") +
                 GeneralNumberText(d.quantityMax) + QLatin1Char(' ') + d.quantityUnit +
                 QStringLiteral(" (etichetta)"));
}
