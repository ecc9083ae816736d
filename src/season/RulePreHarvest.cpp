// Rule e: the parcel's planned harvest not before the treatment's day plus
// the pre-harvest interval. Without a planned harvest the rule cannot
// decide: it says so, with the first harvest date the interval gives. A
// treatment after the planned harvest keeps no interval.
#include "Common/NumberText.h"
#include "season/SeasonRules.h"

void CheckPreHarvest(const SeasonContext &context, int index, FindingSink &sink) {
  const QChar rule('e');
  const FindingSource label = FindingSource::Label;
  const Treatment &t = context.treatments.at(index);
  const ProductFact *p = context.facts->product(t.productCode);
  const std::optional<int> days = p ? PreHarvestDays(*p) : std::nullopt;
  if (!days) {
    sink.notChecked(index, rule, label, QStringLiteral("intervallo di sicurezza in giorni"));
    return;
  }
  const QDate day = t.start.date();
  const QDate first = day.addDays(*days);
  const QDate planned = context.parcel.plannedHarvest;
  if (!planned.isValid()) {
    sink.notChecked(index, rule, label,
                    QStringLiteral("data di raccolta prevista; prima data utile di raccolta ") +
                        DateText(first));
    return;
  }
  // A treatment after the planned harvest (after the crop is picked) has
  // no interval to keep before it.
  if (planned >= day && planned < first)
    sink.add(index, rule, FindingLevel::Breach, label,
             QStringLiteral("Raccolta prevista ") + DateText(planned) +
                 QStringLiteral(" prima della prima data utile ") + DateText(first) +
                 QStringLiteral(" (IS ") + QString::number(*days) + QStringLiteral(" giorni dal ") +
                 DateText(day) + QStringLiteral(", etichetta)"));
}
