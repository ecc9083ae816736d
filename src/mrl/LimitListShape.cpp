/*
 * Builds the limit list's statement by laying lines end to end: columns, joins, the where line,
 * the filter's conditions, an optional list of substances and the order line. The where line
 * already holds one condition, so what follows it can start with "and". The conditions are written
 * for the composed statement, so each passes through runCondition, which rewrites those on tables
 * not joined here.
 */
#include "mrl/LimitListShape.h"

#include "Common/VEKUtils.h"
#include "data/SqlConditions.h"
#include "mrl/LimitQueries.h"

namespace {

// A condition of the composed statement on the joins that went.
QString runCondition(const QString &condition) {
  // The alias must open the condition to be recognised. With exists, a substance with three
  // matching types gives its limit once, where a join would give it three times.
  if (condition.startsWith(QStringLiteral("tp.")))
    return ExistsCondition(QStringLiteral("TIPI_PER_PA tp"),
                           QStringLiteral("tp.COD_PA = pa.CODICE"), condition);
  if (condition.startsWith(QStringLiteral("gctp.")))
    return ExistsCondition(QStringLiteral("GRUPPICHIMICI_PER_PA gctp"),
                           QStringLiteral("gctp.COD_PA = pa.CODICE"), condition);
  // The rest stay as they are, so they may name only L, PV, pa and moa, the aliases kFrom exposes.
  return condition;
}

// The columns of the limit itself, of its plant product's code and name and
// of the modes of action; the others come from LimitListDetails.
const QStringList kColumns{
    QStringLiteral("select"),
    QStringLiteral("L.CODICE_PA,"),
    QStringLiteral("PV.CODICE as CODICE_PV,"),
    QStringLiteral("L.LMR,"),
    QStringLiteral("IsNull(L.DET_ANA, 0) as DET_ANA,"),
    QStringLiteral("L.PROVV_A,"),
    QStringLiteral("L.PROVV_B,"),
    QStringLiteral("L.IMPIEGO_ITALIA,"),
    QStringLiteral("L.LMR2,"),
    QStringLiteral("L.ID_NORM_LMR,"),
    QStringLiteral("L.ID_PV,"),
    QStringLiteral("IsNull(L.DET_ANA2, Cast(0 as Bit)) as DET_ANA2,"),
    QStringLiteral("PV.DECO_ITA as ProdottoVegetale,"),
    QStringLiteral("moa.CODICE as CODICE_MOA,"),
    QStringLiteral("moa.DESCRIZIONE as DECO_GRUPPO_MOA,"),
    QStringLiteral("L.LMR_FUTURO,"),
    QStringLiteral("L.LMR_PREC,"),
    QStringLiteral("L.DATA_FUTURO,"),
    QStringLiteral("L.DATA_PREC,"),
    QStringLiteral("L.ID_NORM_LMR_PREC,"),
    QStringLiteral("L.ID_NORM_LMR_FUTURO,"),
    QStringLiteral("L.LOD_PREC,"),
    QStringLiteral("L.LOD_FUTURO,"),
    QStringLiteral("L.ARTICOLO_2"),
};

// Distinct works inside the derived table: two links of a substance to the same code and group
// give one row, two different codes give two. Outside it moa.DESCRIZIONE is that of GRUPPI_MOA,
// and gm can't be named.
const QStringList kFrom{
    QStringLiteral("from"),
    QStringLiteral("LMR L"),
    QStringLiteral("join PRODOTTI_VEGETALI PV on"),
    QStringLiteral("PV.ID_PV = L.ID_PV"),
    QStringLiteral("join PRINCIPI_ATTIVI pa on"),
    QStringLiteral("pa.CODICE = L.CODICE_PA"),
    QStringLiteral("left join (select distinct mppa.COD_PA, moa.CODICE, gm.DESCRIZIONE"),
    QStringLiteral("from MOA_PER_PRINC_ATT mppa"),
    QStringLiteral("left join MOA moa on mppa.COD_MOA = moa.COD_MOA"),
    QStringLiteral("left join GRUPPI_MOA gm on gm.COD_GRUPPO_MOA = moa.COD_GRUPPO_MOA) moa on"),
    QStringLiteral("moa.COD_PA = pa.CODICE"),
};

}  // namespace

QStringList LimitListRunStatement(const LimitFilterResult &result) {
  return LimitListRunStatement(result, {});
}

QStringList LimitListRunStatement(const LimitFilterResult &result,
                                  const QStringList &substanceCodes) {
  QStringList lines = kColumns;
  lines << kFrom << LimitListWhereLine();
  for (const QString &condition : result.filter.conditions())
    lines << QStringLiteral(" and ") + runCondition(condition);
  // An empty "in ()" is not valid SQL, so no codes means no condition; A1 and B2 give in
  // ('A1','B2').
  if (!substanceCodes.isEmpty()) {
    QStringList quoted;
    for (const QString &code : substanceCodes) quoted << QuotedStr(code);
    lines << QStringLiteral(" and L.CODICE_PA in (%1)").arg(quoted.join(QLatin1Char(',')));
  }
  lines << LimitListOrderLine();
  return lines;
}
