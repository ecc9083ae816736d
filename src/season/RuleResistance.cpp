// Rule i: more consecutive treatments on the parcel with one mode-of-action
// group than the setting allows (default 2) is a warning: resistance
// builds up where one mode of action follows itself.
#include "season/SeasonRules.h"

namespace {

QStringList ModesOf(const SeasonContext &context, const Treatment &t) {
  QStringList modes;
  const ProductFact *p = context.facts->product(t.productCode);
  if (!p) return modes;
  for (const QString &code : p->substances)
    if (const SubstanceFact *s = context.facts->substance(code))
      for (const QString &m : s->modesOfAction)
        if (!modes.contains(m)) modes << m;
  return modes;
}

}  // namespace

void CheckResistance(const SeasonContext &context, int index, FindingSink &sink) {
  const QChar rule('i');
  const Treatment &current = context.treatments.at(index);
  const QStringList modes = ModesOf(context, current);
  if (modes.isEmpty()) {
    sink.notChecked(index, rule, FindingSource::Resistance,
                    QStringLiteral("meccanismo d'azione delle sostanze"));
    return;
  }
  const int allowed = context.settings.resistanceRun;
  for (const QString &mode : modes) {
    // The run of treatments of the season that end with this one and all
    // carry the mode of action.
    int run = 1;
    for (int i = index - 1; i >= 0 && context.inSeason(i); --i) {
      if (!ModesOf(context, context.treatments.at(i)).contains(mode)) break;
      ++run;
    }
    if (run > allowed)
      sink.add(index, rule, FindingLevel::Warning, FindingSource::Resistance,
               QString::number(run) + QStringLiteral(" trattamenti consecutivi con il gruppo ") +
                   mode + QStringLiteral(" > massimo ") + QString::number(allowed) +
                   QStringLiteral(" consecutivi (resistenza)"));
  }
}
