#include "substances/SubstanceListShape.h"

#include "Common/VEKUtils.h"
#include "data/IntervalDays.h"
#include "data/SqlConditions.h"

namespace {

// The uses of a substance that count.
const QStringList kUseOfSubstance{QStringLiteral("i.IMPIEGO = 1 and"),
                                  QStringLiteral("Coalesce(i.REVOCATO, 0) <> 1")};

QStringList limitsOf(int plantProductId) {
  const QString id = QString::number(plantProductId);
  return {
      QStringLiteral("left join LMR LmrR on"),
      QStringLiteral("LmrR.CODICE_PA = pa.CODICE and"),
      QStringLiteral("LmrR.ID_PV = (select ID_PADRE_LMR from PRODOTTI_VEGETALI where ID_PV = ") +
          id + QStringLiteral(")"),
      QStringLiteral("left join LMR on"),
      QStringLiteral("LMR.CODICE_PA = pa.CODICE and"),
      QStringLiteral("LMR.ID_PV = ") + id};
}

const QStringList kMechanisms{QStringLiteral("left join MOA_PER_PRINC_ATT mppa on"),
                              QStringLiteral("mppa.COD_PA = pa.CODICE"),
                              QStringLiteral("left join MOA moa on"),
                              QStringLiteral("mppa.COD_MOA = moa.COD_MOA"),
                              QStringLiteral("left join GRUPPI_MOA gm on"),
                              QStringLiteral("gm.COD_GRUPPO_MOA = moa.COD_GRUPPO_MOA")};

QStringList fromLines(const SubstanceFilterResult &result, const SubstanceFilterState &state) {
  QStringList lines;
  if (!state.cbFiltroProdVegePa) {
    lines << QStringLiteral("from") << QStringLiteral("PRINCIPI_ATTIVI pa");
    if (IntervalDaysFilled(state.gg1_Pa, state.gg2_Pa))
      lines << QStringLiteral("join IMPIEGHI_PA i on")
            << QStringLiteral("pa.CODICE = i.CODICE_PA and") << kUseOfSubstance;
  } else if (!result.useCondition.isEmpty()) {
    lines << QStringLiteral("from PRODOTTI_VEGETALI pv") << QStringLiteral("join IMPIEGHI_PA i on")
          << QStringLiteral("pv.ID_PV = i.ID_PV and") << kUseOfSubstance
          << QStringLiteral("join PRINCIPI_ATTIVI pa on")
          << QStringLiteral("pa.CODICE = i.CODICE_PA") << limitsOf(result.plantProductId);
  } else {
    lines << QStringLiteral("from") << QStringLiteral("PRINCIPI_ATTIVI pa")
          << QStringLiteral("left join IMPIEGHI_PA i on")
          << QStringLiteral("pa.CODICE = i.CODICE_PA and") << kUseOfSubstance
          << QStringLiteral("left join PRODOTTI_VEGETALI pv on")
          << QStringLiteral("pv.ID_PV = i.ID_PV") << limitsOf(result.plantProductId);
  }
  return lines << kMechanisms;
}

// A condition of the composed statement on the joins that went.
QString runCondition(const QString &condition) {
  if (condition.startsWith(QStringLiteral("tp.")))
    return ExistsCondition(QStringLiteral("TIPI_PER_PA tp"),
                           QStringLiteral("tp.COD_PA = pa.CODICE"), condition);
  if (condition.startsWith(QStringLiteral("gctp.")))
    return ExistsCondition(QStringLiteral("GRUPPICHIMICI_PER_PA gctp"),
                           QStringLiteral("gctp.COD_PA = pa.CODICE"), condition);
  return condition;
}

}  // namespace

QStringList SubstanceListRunStatement(const SubstanceFilterResult &result,
                                      const SubstanceFilterState &state) {
  const int from = result.statement.indexOf(QStringLiteral("from"));
  QStringList lines = result.statement.mid(0, from);
  lines << fromLines(result, state);
  lines << QStringLiteral("where pa.SCHEDA = 1");
  for (const QString &condition : result.filter.conditions())
    lines << QStringLiteral(" and ") + runCondition(condition);
  const int closing = result.statement.lastIndexOf(
      QStringLiteral("and coalesce(pv.livello, 0) = (select MAX(coalesce(pv2.livello, 0))"));
  if (closing >= 0) lines << result.statement.mid(closing);
  return lines;
}
