/*
 * Builds fragments of SQL text for filters and throws VekError for date input a filter cannot use.
 * The functions keep no state; AddDateRangeConditions alone also writes, into the PageFilter it is
 * given. Table, column, link and condition arguments enter the text as they stand, so they must be
 * SQL written by the program, whereas codes, node texts and dates are quoted here.
 */
#include "data/SqlConditions.h"

#include <QDate>
#include <QRegularExpression>

#include "Common/NumberText.h"
#include "Common/VEKUtils.h"
#include "data/PageFilter.h"

QString PlantProductAncestorsCondition(const QString &column, int plantProductId) {
  return column + QStringLiteral(" in (select ID_PV from dbo.GET_LISTA_PV_PADRE(") +
         QString::number(plantProductId) + QStringLiteral("))");
}

QString QuotedCodeList(const QString &codes) {
  QString plain = codes;
  // Quotes are removed first and put back for each code, so A,B and 'A','B' give the same list.
  // Input without any code gives an empty string.
  plain.remove(QLatin1Char('\''));
  QString list;
  for (QString code : plain.split(QRegularExpression(QStringLiteral("[,\\r\\n]")))) {
    code = code.trimmed();
    if (!code.isEmpty()) AppendWithSep(list, QuotedStr(code), QStringLiteral(","));
  }
  return list;
}

QString TreeNodeUseColumns(const QString &nodeText) {
  const QString q = QuotedStr(nodeText);
  // Each column brings its own leading comma, so the text has to follow at least one select item.
  QString text;
  for (const char *column : {"NOME_COLTURA", "NOME_DERRATA", "NOME_CONCIA", "NOME_ALTRO"})
    text += QStringLiteral(",Cast(") + q + QStringLiteral(" as varchar(100)) as ") +
            QLatin1String(column);
  return text;
}

QStringList DeepestUseLevelLines(const QString &useTable, const QString &ownerMatch,
                                 const QString &useCondition) {
  QString inner = useCondition;
  // The replacement is case-sensitive: a condition written with "pv.ID_PV" would not be moved to
  // the inner uses.
  inner.replace(QStringLiteral("PV.ID_PV"), QStringLiteral("i2.ID_PV"));
  // The lines refer to pv.livello and i.TIPO_IMP of the enclosing statement, which must therefore
  // use the aliases pv and i.
  return {QStringLiteral("and coalesce(pv.livello, 0) = (select MAX(coalesce(pv2.livello, 0))"),
          QStringLiteral("from ") + useTable +
              QStringLiteral(" i2 join PRODOTTI_VEGETALI pv2 on i2.ID_PV = pv2.ID_PV"),
          QStringLiteral("where i2.IMPIEGO = 1 and ") + ownerMatch +
              QStringLiteral(" and i2.TIPO_IMP = i.TIPO_IMP and"),
          inner + QStringLiteral(")")};
}

QString InvertedRangeMessage() {
  return QStringLiteral("L'intervallo è invertito.");
}

void RefuseInvertedDates(const QDate &from, const QDate &to) {
  // Equal dates pass as a range of one day, and a range with one end missing is never inverted.
  if (from.isValid() && to.isValid() && from > to) throw VekError(InvertedRangeMessage());
}

void RefuseExpiryWithoutDates(const QString &kind, const QDate &from, const QDate &to) {
  if (!from.isValid() && !to.isValid())
    throw VekError(QStringLiteral("Indicare almeno una data per \"%1\".").arg(kind));
}

QString AddDateRangeConditions(PageFilter &filter, const QString &column, const QDate &from,
                               const QDate &to) {
  // Checked before the first addCondition, so a refused range leaves the filter as it was.
  RefuseInvertedDates(from, to);
  QString dates;
  if (from.isValid()) {
    filter.addCondition(column + QStringLiteral(" >= ") + QuotedDate(from));
    dates += QStringLiteral(" dal ") + DateText(from);
  }
  if (to.isValid()) {
    filter.addCondition(column + QStringLiteral(" <= ") + QuotedDate(to));
    dates += QStringLiteral(" al ") + DateText(to);
  }
  return dates;
}

QString ExistsCondition(const QString &table, const QString &link, const QString &condition) {
  return QStringLiteral("exists (select * from ") + table + QStringLiteral(" where ") + link +
         QStringLiteral(" and ") + condition + QStringLiteral(")");
}
