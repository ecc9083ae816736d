#include "products/AdversityLookup.h"

#include "Common/VEKUtils.h"

QStringList AdversityByNameStatement(const QString &text) {
  QStringList lines{QStringLiteral("select a.COD_AVVERSITA, a.NOME_ITA"),
                    QStringLiteral(" from AVVERSITA a"), QStringLiteral(" where 1 = 1 "),
                    QStringLiteral(" and a.VISIBILE = 'S' ")};
  const QString name = text.trimmed();
  if (!name.isEmpty())
    lines << QStringLiteral(" AND UPPER(a.NOME_ITA) = ") + QuotedStr(name.toUpper());
  lines << QStringLiteral(" order by a.NOME_ITA");
  return lines;
}

QStringList AdversityOfCropByNameStatement(const QString &text, const QString &cropCode) {
  QStringList lines{QStringLiteral("select a.COD_AVV_COLT, a.NOME_ITA"),
                    QStringLiteral(" from AVVERSITA_PER_COLTURA a"),
                    QStringLiteral(" left join COLTURE_DISC cd on "),
                    QStringLiteral("   a.ID_PV = cd.ID_PV "),
                    QStringLiteral(" where 1 = 1 "),
                    QStringLiteral(" and cd.COD_COLT_DISC = ") + QuotedStr(cropCode),
                    QStringLiteral(" and a.DISCIPLINARI = 'S' ")};
  const QString name = text.trimmed();
  if (!name.isEmpty())
    lines << QStringLiteral(" AND UPPER(a.NOME_ITA) = ") + QuotedStr(name.toUpper());
  lines << QStringLiteral(" order by a.NOME_ITA");
  return lines;
}
