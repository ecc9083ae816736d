#include "mrl/LimitListShape.h"

#include "data/SqlConditions.h"
#include "mrl/LimitQueries.h"

namespace {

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

const QStringList kFrom{
    QStringLiteral("from"),
    QStringLiteral("LMR L"),
    QStringLiteral("join PRODOTTI_VEGETALI PV on"),
    QStringLiteral("PV.ID_PV = L.ID_PV"),
    QStringLiteral("join PRINCIPI_ATTIVI pa on"),
    QStringLiteral("pa.CODICE = L.CODICE_PA"),
    QStringLiteral("left join NORMATIVA_LMR N on"),
    QStringLiteral("N.ID_NORM_LMR = L.ID_NORM_LMR"),
    QStringLiteral("left join NORMATIVA_LMR N2 on"),
    QStringLiteral("N2.ID_NORM_LMR = L.ID_NORM_LMR_PREC"),
    QStringLiteral("left join NORMATIVA_LMR N3 on"),
    QStringLiteral("N3.ID_NORM_LMR = L.ID_NORM_LMR_FUTURO"),
    QStringLiteral("left join (select distinct mppa.COD_PA, moa.CODICE, gm.DESCRIZIONE"),
    QStringLiteral("from MOA_PER_PRINC_ATT mppa"),
    QStringLiteral("left join MOA moa on mppa.COD_MOA = moa.COD_MOA"),
    QStringLiteral("left join GRUPPI_MOA gm on gm.COD_GRUPPO_MOA = moa.COD_GRUPPO_MOA) moa on"),
    QStringLiteral("moa.COD_PA = pa.CODICE"),
};

}  // namespace

QStringList LimitListRunStatement(const LimitFilterResult &result) {
  const QStringList &composed = result.statement;
  const int from = composed.indexOf(QStringLiteral("from"));
  QStringList lines = composed.mid(0, from);
  // No "distinct": the rows are distinct already (see the header).
  if (!lines.isEmpty() && lines.first() == QLatin1String("select distinct"))
    lines.first() = QStringLiteral("select");
  for (QString &line : lines)
    if (line == QLatin1String("gm.DESCRIZIONE as DECO_GRUPPO_MOA,"))
      line = QStringLiteral("moa.DESCRIZIONE as DECO_GRUPPO_MOA,");
  // The values of the database functions come from the uses of the rows.
  lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("dbo.")); });
  lines << kFrom << LimitListWhereLine();
  for (const QString &condition : result.filter.conditions())
    lines << QStringLiteral(" and ") + runCondition(condition);
  lines << LimitListOrderLine();
  return lines;
}
