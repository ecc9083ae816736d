// Rule c: the treatments with the product on the parcel within the label's
// period at most the label's number. The periods: C cycle, A year and S
// season count the calendar year of the treatment (one crop cycle a season
// on a parcel); D two years and T three years count that year and the one
// or two before it.
#include "Common/NumberText.h"
#include "season/SeasonRules.h"

namespace {

int YearsOf(const QString &period) {
  if (period == QLatin1String("D")) return 2;
  if (period == QLatin1String("T")) return 3;
  return 1;
}

QString PeriodName(const QString &period) {
  if (period == QLatin1String("C")) return QStringLiteral("Ciclo");
  if (period == QLatin1String("A")) return QStringLiteral("Anno");
  if (period == QLatin1String("S")) return QStringLiteral("Stagione");
  if (period == QLatin1String("D")) return QStringLiteral("2 Anni");
  if (period == QLatin1String("T")) return QStringLiteral("3 Anni");
  return period;
}

}  // namespace

std::optional<LabelCount> LabelCountOf(const SeasonContext &context, int index) {
  const QList<const LabelDoseFact *> doses = LabelDosesSetting(context, index, LabelLimit::Count);
  if (doses.isEmpty()) return std::nullopt;  // the label sets no number of treatments
  const LabelDoseFact &d = *doses.first();
  const Treatment &current = context.treatments.at(index);
  const int firstYear = current.start.date().year() - YearsOf(d.period) + 1;
  LabelCount result{0, d.maxTreatments, d.period};
  for (int i = 0; i <= index; ++i) {
    const Treatment &t = context.treatments.at(i);
    if (t.productCode == current.productCode && t.start.date().year() >= firstYear) ++result.count;
  }
  return result;
}

void CheckTreatmentCount(const SeasonContext &context, int index, FindingSink &sink) {
  const std::optional<LabelCount> count = LabelCountOf(context, index);
  if (!count || count->count <= count->max) return;
  sink.add(index, 'c', FindingLevel::Breach, FindingSource::Label,
           QStringLiteral("Trattamenti con ") + context.treatments.at(index).productName +
               QLatin1Char(' ') + QString::number(count->count) +
               QStringLiteral(" > N Max tratt: ") + QString::number(count->max) + QLatin1Char(' ') +
               PeriodName(count->period) + QStringLiteral(" (etichetta)"));
}
