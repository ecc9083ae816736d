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
