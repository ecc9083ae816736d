// Rule d: the days between consecutive treatments with the product at
// least the label's interval, and a warning above its upper bound (within
// the season: the first treatment of a season follows no other).
#include "Common/NumberText.h"
#include "season/SeasonRules.h"

void CheckInterval(const SeasonContext &context, int index, FindingSink &sink) {
  const QChar rule('d');
  const Treatment &current = context.treatments.at(index);
  int previous = -1;
  for (int i = index - 1; i >= 0; --i)
    if (context.treatments.at(i).productCode == current.productCode) {
      previous = i;
      break;
    }
  if (previous < 0) return;
  const QList<const LabelDoseFact *> doses =
      LabelDosesSetting(context, index, LabelLimit::Interval);
  if (doses.isEmpty()) return;  // the label sets no interval
  const LabelDoseFact &d = *doses.first();
  const QDate before = context.dateOf(previous);
  // Calendar days, so a change of daylight saving time moves nothing.
  const qint64 days = before.daysTo(current.start.date());
  const QString since = QStringLiteral("Intervallo ") + QString::number(days) +
                        QStringLiteral(" giorni dal trattamento del ") + DateText(before);
  if (days < d.intervalMin)
    sink.add(index, rule, FindingLevel::Breach, FindingSource::Label,
             since + QStringLiteral(" < Intervallo trattamenti min ") +
                 QString::number(d.intervalMin) + QStringLiteral(" giorni (etichetta)"));
  else if (d.intervalMax > 0 && days > d.intervalMax &&
           before.year() == current.start.date().year())
    sink.add(index, rule, FindingLevel::Warning, FindingSource::Label,
             since + QStringLiteral(" > Intervallo trattamenti max ") +
                 QString::number(d.intervalMax) + QStringLiteral(" giorni (etichetta)"));
}
