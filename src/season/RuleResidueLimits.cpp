// Rule j: every substance of the product has a residue limit on the crop's
// residue product (the crop, or the plant product whose limits it takes).
// Where none is set the default limit of 0,01 mg/kg applies: a warning that
// says so; so does a limit at the limit of determination, or a lower one
// coming into force before the planned harvest. A substance without any
// limit in the archive cannot be checked.
#include "Common/NumberText.h"
#include "season/SeasonRules.h"

namespace {
QString LimitText(double value, bool atDetermination) {
  return GeneralNumberText(value) + (atDetermination ? QStringLiteral("*") : QString());
}
}  // namespace

void CheckResidueLimits(const SeasonContext &context, int index, FindingSink &sink) {
  const QChar rule('j');
  const FindingSource source = FindingSource::ResidueLimits;
  const Treatment &t = context.treatments.at(index);
  const ProductFact *p = context.facts->product(t.productCode);
  if (!p || !p->found) {
    sink.notChecked(index, rule, source, QStringLiteral("prodotto non presente nell'archivio"));
    return;
  }
  for (const QString &code : p->substances) {
    const SubstanceFact *s = context.facts->substance(code);
    const QString name = s && !s->name.isEmpty() ? s->name : code;
    if (!s || !s->limitsKnown) {
      sink.notChecked(index, rule, source, QStringLiteral("LMR di ") + name);
      continue;
    }
    if (s->residueLimit) {
      const ResidueLimitFact &l = *s->residueLimit;
      if (l.atDetermination)
        sink.add(index, rule, FindingLevel::Warning, source,
                 QStringLiteral("LMR di ") + name + QStringLiteral(" su ") + l.plantProductName +
                     QStringLiteral(" al limite di determinazione: ") + LimitText(l.limit, true) +
                     QStringLiteral(" mg/kg (LMR)"));
      // A lower limit that comes into force by the planned harvest.
      const QDate harvest = context.parcel.plannedHarvest;
      if (l.futureLimit && *l.futureLimit < l.limit && l.futureFrom.isValid() &&
          harvest.isValid() && l.futureFrom <= harvest && !l.atDetermination)
        sink.add(index, rule, FindingLevel::Warning, source,
                 QStringLiteral("LMR di ") + name + QStringLiteral(" su ") + l.plantProductName +
                     QStringLiteral(" ridotto da ") + LimitText(l.limit, false) +
                     QStringLiteral(" a ") + LimitText(*l.futureLimit, l.futureAtDetermination) +
                     QStringLiteral(" mg/kg dal ") + DateText(l.futureFrom) +
                     QStringLiteral(", prima della raccolta prevista (LMR)"));
      continue;
    }
    sink.add(index, rule, FindingLevel::Warning, source,
             QStringLiteral("Nessun LMR di ") + name + QStringLiteral(" su ") +
                 context.facts->cropName +
                 QStringLiteral(": si applica il limite predefinito 0,01 mg/kg (LMR)"));
  }
}
