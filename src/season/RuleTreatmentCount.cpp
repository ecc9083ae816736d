// Rule c: the treatments with the product on the parcel within the label's
// period at most the label's number. The periods: C cycle, A year and S
// season count the calendar year of the treatment (one crop cycle a season
// on a parcel); D two years and T three years count that year and the one
// or two before it.
#include <algorithm>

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

namespace {

// The count of one label record: the treatments with the product in its
// period up to this one.
LabelCount CountFor(const SeasonContext &context, int index, const LabelDoseFact &d) {
  const Treatment &current = context.treatments.at(index);
  const int firstYear = current.start.date().year() - YearsOf(d.period) + 1;
  LabelCount result{0, d.maxTreatments, d.period};
  for (int i = 0; i <= index; ++i) {
    const Treatment &t = context.treatments.at(i);
    if (t.productCode == current.productCode && t.start.date().year() >= firstYear) ++result.count;
  }
  return result;
}

QList<LabelCount> CountsOf(const SeasonContext &context, int index) {
  QList<LabelCount> counts;
  for (const LabelDoseFact *d : LabelDosesSetting(context, index, LabelLimit::Count))
    counts << CountFor(context, index, *d);
  // The record that leaves most applications first (records with other
  // periods allow differently depending on the years before).
  std::stable_sort(counts.begin(), counts.end(), [](const LabelCount &a, const LabelCount &b) {
    return a.max - a.count > b.max - b.count;
  });
  return counts;
}

QString CountText(const Treatment &t, const LabelCount &c) {
  return QStringLiteral("Trattamenti con ") + t.productName + QLatin1Char(' ') +
         QString::number(c.count) + QStringLiteral(" > N Max tratt: ") + QString::number(c.max) +
         QLatin1Char(' ') + PeriodName(c.period);
}

}  // namespace

std::optional<LabelCount> LabelCountOf(const SeasonContext &context, int index) {
  const QList<LabelCount> counts = CountsOf(context, index);
  if (counts.isEmpty()) return std::nullopt;  // the label sets no number of treatments
  return counts.first();
}

void CheckTreatmentCount(const SeasonContext &context, int index, FindingSink &sink) {
  const QList<LabelCount> counts = CountsOf(context, index);
  if (counts.isEmpty()) return;
  const Treatment &t = context.treatments.at(index);
  // No record allows it: a breach; only some do: a warning naming the
  // stricter record.
  if (counts.first().count > counts.first().max)
    sink.add(index, 'c', FindingLevel::Breach, FindingSource::Label,
             CountText(t, counts.first()) + QStringLiteral(" (etichetta)"));
  else if (counts.last().count > counts.last().max)
    sink.add(
        index, 'c', FindingLevel::Warning, FindingSource::Label,
        CountText(t, counts.last()) + QStringLiteral(" di un'altra dose in etichetta (etichetta)"));
}
