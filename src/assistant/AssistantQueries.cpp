#include "assistant/AssistantQueries.h"

#include "Common/VEKUtils.h"

QStringList UmDosiAssStatement() {
  return {QStringLiteral("select "),        QStringLiteral("  COD_UM_DOSE"),
          QStringLiteral("  , DECODIFICA"), QStringLiteral("from "),
          QStringLiteral("  UM_DOSE"),      QStringLiteral("where"),
          QStringLiteral("  VIS_ASS = 1")};
}

QStringList AvvAssBaseStatement() {
  return {QStringLiteral("select "),
          QStringLiteral("  distinct"),
          QStringLiteral("  a.COD_AVVERSITA,"),
          QStringLiteral("  a.NOME_ITA"),
          QStringLiteral("from "),
          QStringLiteral("  DOSI d"),
          QStringLiteral("    join AVVERSITA a on"),
          QStringLiteral("      a.COD_AVVERSITA = d.COD_AVVERSITA ")};
}

QStringList AvvAssStatement(const QString &productCode, int cropId, const QDate &treatmentDay) {
  QStringList sql = AvvAssBaseStatement();
  sql << QStringLiteral("where d.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(") +
             QString::number(cropId) + QStringLiteral("))");
  sql << QStringLiteral("and d.COD_PRODOTTO = ") + QuotedStr(productCode);
  if (treatmentDay.isValid())
    sql << QStringLiteral(" and ((d.SCADENZA_DOSI is null) or (d.SCADENZA_DOSI > ") +
               QuotedXsDate(treatmentDay) + QStringLiteral("))");
  sql << QStringLiteral("order by a.NOME_ITA ");
  return sql;
}

QStringList AvvColturaStatement(int cropId, const QDate &day) {
  QStringList sql = AvvAssBaseStatement();
  sql << QStringLiteral("where d.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(") +
             QString::number(cropId) + QStringLiteral("))");
  if (day.isValid())
    sql << QStringLiteral(" and ((d.SCADENZA_DOSI is null) or (d.SCADENZA_DOSI > ") +
               QuotedXsDate(day) + QStringLiteral("))");
  sql << QStringLiteral("order by a.NOME_ITA ");
  return sql;
}

QStringList IsProdottoStatement(const QString &productCode, int cropId) {
  return {QStringLiteral("select distinct i.CARENZA, i.CARENZA_P, pv.LIVELLO"),
          QStringLiteral("from IMPIEGHI_PR i "),
          QStringLiteral("  join PRODOTTI_VEGETALI pv on pv.ID_PV = i.ID_PV"),
          QStringLiteral("where i.COD_PRODOTTO = ") + QuotedStr(productCode),
          QStringLiteral("and i.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(") +
              QString::number(cropId) + QStringLiteral("))"),
          QStringLiteral("and i.IMPIEGO = 1"),
          QStringLiteral("order by pv.LIVELLO desc, i.CARENZA desc, i.CARENZA_P desc")};
}
