#include "disciplines/DisciplineFilterComposer.h"

#include "Common/VEKUtils.h"
#include "data/FilterControls.h"
#include "disciplines/DisciplineQueries.h"

namespace {

using S = DisciplineFilterState;
using R = DisciplineFilterResult;
using Control = FilterControl<S, R>;

Control lookup(ComboChoice S::*box, const QString &conditionPrefix) {
  return {.filled = [box](const S &s) { return (s.*box).Filled(); },
          .compose =
              [box, conditionPrefix](const S &s, R &r) {
                AddFiltered(r.filter, conditionPrefix + QuotedStr((s.*box).key), (s.*box).text);
              }};
}

// The rule holds the substance in any of its three places.
QString anyPlaceCondition(const QString &code) {
  const QString k = QuotedStr(code);
  return QStringLiteral("(d.CODICE_PA1 = ") + k + QStringLiteral(" or d.CODICE_PA2 = ") + k +
         QStringLiteral(" or d.CODICE_PA3 = ") + k + QStringLiteral(")");
}

Control substance(ComboChoice S::*box) {
  return {.filled = [box](const S &s) { return (s.*box).Filled(); },
          .compose =
              [box](const S &s, R &r) {
                AddFiltered(r.filter, anyPlaceCondition((s.*box).key), (s.*box).text);
              }};
}

const FilterControlTable<S, R> &controls() {
  static const FilterControlTable<S, R> table({
      lookup(&S::cbColtura_Disc, QStringLiteral("d.COD_COLT_DISC = ")),
      lookup(&S::cbTipoInt_Disc, QStringLiteral("a.COD_TIPO_INT = ")),
      {.filled = [](const S &s) { return !IsBlank(s.CodAvversitaDisc); },
       .compose =
           [](const S &s, R &r) {
             AddFiltered(r.filter,
                         QStringLiteral("d.COD_AVVERSITA = ") + QuotedStr(s.CodAvversitaDisc),
                         s.edAvversitaDisc);
           }},
      substance(&S::cbSostAtt1_Disc),
      substance(&S::cbSostAtt2_Disc),
      substance(&S::cbSostAtt3_Disc),
      // The regions: every region needs no condition.
      {.filled = [](const S &) { return true; },
       .compose =
           [](const S &s, R &r) {
             if (s.cbTutteReg) {
               r.filter.addDescription(QStringLiteral("Tutte le Regioni"));
             } else if (s.regionCodes.isEmpty()) {
               r.missingRegion = true;
             } else {
               AddFiltered(
                   r.filter,
                   QStringLiteral("d.COD_REGIONE in (") + r.regionList + QStringLiteral(")"),
                   s.regionNames.join(QStringLiteral(", ")));
             }
           }},
  });
  return table;
}

QString regionList(const QStringList &codes) {
  QStringList quoted;
  for (const QString &code : codes) quoted << QuotedStr(code);
  // No region at all (an empty region table with "Seleziona tutti"): a list
  // that matches nothing rather than a statement that does not parse.
  return quoted.isEmpty() ? QStringLiteral("''") : quoted.join(QLatin1Char(','));
}

QStringList treatmentCounts(const S &s, const QString &regions) {
  QStringList lines = TreatmentCountsBaseStatement();
  lines << QStringLiteral("where d.COD_REGIONE in (") + regions + QStringLiteral(")");
  if (s.cbColtura_Disc.Filled())
    lines << QStringLiteral(" and d.COD_COLT_DISC = ") + QuotedStr(s.cbColtura_Disc.key);
  if (s.cbSostAtt1_Disc.Filled())
    lines << QStringLiteral("and ") + anyPlaceCondition(s.cbSostAtt1_Disc.key);
  return lines;
}

QStringList groupTreatmentCounts(const S &s, const QString &regions) {
  QStringList lines = GroupCountsBaseStatement();
  lines << QStringLiteral("where d.COD_REGIONE in (") + regions + QStringLiteral(")");
  if (s.cbColtura_Disc.Filled())
    lines << QStringLiteral(" and d.COD_COLT_DISC = ") + QuotedStr(s.cbColtura_Disc.key);
  QStringList members;
  for (const ComboChoice *box : {&s.cbSostAtt1_Disc, &s.cbSostAtt2_Disc, &s.cbSostAtt3_Disc}) {
    if (!box->Filled()) continue;
    const QString k = QuotedStr(box->key);
    members << QStringLiteral("((gp.CODICE_PA = ") + k + QStringLiteral(") or (gp.CODICE_PA2 = ") +
                   k + QStringLiteral(") or (gp.CODICE_PA3 = ") + k + QStringLiteral("))");
  }
  if (!members.isEmpty())
    lines << QStringLiteral("and (") + members.join(QStringLiteral(" or ")) + QStringLiteral(")");
  return lines;
}

}  // namespace

QString NoRegionMessage() {
  return QStringLiteral("Selezionare almeno una regione.");
}

DisciplineFilterResult DisciplineFilterComposer::compose(const DisciplineFilterState &state) const {
  R result;
  result.filter.setBaseStatement(DisciplineListBaseStatement());
  result.filter.setWhereLine(QStringLiteral("where 1=1"));
  result.regionList = regionList(state.regionCodes);
  controls().Compose(state, result);
  if (result.missingRegion) return result;
  result.statement = result.filter.statement({}, {}, {DisciplineListOrderLine()});
  result.treatmentCounts = treatmentCounts(state, result.regionList);
  result.groupTreatmentCounts = groupTreatmentCounts(state, result.regionList);
  return result;
}
