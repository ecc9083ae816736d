#include "products/AdversityLookup.h"

#include "Common/SqlQuery.h"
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

QStringList AdversityOfCropByNameStatement(const QString &text, const QString &cropCode,
                                           const QString &interventionKind) {
  QStringList lines{QStringLiteral("select a.COD_AVV_COLT, a.NOME_ITA"),
                    QStringLiteral(" from AVVERSITA_PER_COLTURA a"),
                    QStringLiteral(" left join COLTURE_DISC cd on "),
                    QStringLiteral("   a.ID_PV = cd.ID_PV "),
                    QStringLiteral(" where 1 = 1 "),
                    QStringLiteral(" and cd.COD_COLT_DISC = ") + QuotedStr(cropCode),
                    QStringLiteral(" and a.DISCIPLINARI = 'S' ")};
  if (!IsBlank(interventionKind))
    lines << QStringLiteral(" and a.COD_TIPO_INT = ") + QuotedStr(interventionKind.trimmed());
  const QString name = text.trimmed();
  if (!name.isEmpty())
    lines << QStringLiteral(" AND UPPER(a.NOME_ITA) = ") + QuotedStr(name.toUpper());
  lines << QStringLiteral(" order by a.NOME_ITA");
  return lines;
}

std::optional<std::pair<QString, QString>> UniqueAdversity(const QString &text,
                                                           const QStringList &statement,
                                                           const QString &connectionName) {
  if (IsBlank(text)) return std::nullopt;
  SqlQuery qAvversita(QStringLiteral("qAvversita"), nullptr, connectionName);
  qAvversita.setSql(statement);
  qAvversita.open();
  if (qAvversita.recordCount() != 1) return std::nullopt;
  return std::pair{qAvversita.recordValue(0, 0).toString(),
                   qAvversita.recordValue(0, 1).toString()};
}
