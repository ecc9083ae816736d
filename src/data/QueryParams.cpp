#include "data/QueryParams.h"

#include <QSqlError>
#include <QSqlQuery>

#include "Common/SqlQuery.h"
#include "Common/VekError.h"

QStringList StatementParamNames(const QString &sql) {
  QStringList names;
  bool inString = false;
  for (int i = 0; i < sql.size(); ++i) {
    const QChar c = sql[i];
    if (c == QLatin1Char('\'')) {
      inString = !inString;
      continue;
    }
    if (inString || c != QLatin1Char(':')) continue;
    if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char(':')) {
      ++i;
      continue;
    }
    int end = i + 1;
    while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_'))) ++end;
    const QString name = sql.mid(i + 1, end - i - 1);
    if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names << name;
    i = end - 1;
  }
  return names;
}

namespace {

// The query's statement translated, prepared, bound and run, forward only.
QSqlQuery execWithParams(const SqlQuery &query, const QVariantMap &params) {
  QSqlDatabase db = query.database();
  if (!db.isValid() || !db.isOpen())
    throw VekError(QStringLiteral("%1: connessione al database '%2' non aperta")
                       .arg(query.objectName(), query.connectionName()));
  const QString text = SqlQuery::translate(query.sqlText(), db);
  QSqlQuery sql(db);
  sql.setForwardOnly(true);
  if (!sql.prepare(text))
    throw VekError(QStringLiteral("%1: errore nella query: %2")
                       .arg(query.objectName(), sql.lastError().text()));
  for (const QString &name : StatementParamNames(text))
    sql.bindValue(QLatin1Char(':') + name, params.value(name));
  if (!sql.exec())
    throw VekError(QStringLiteral("%1: errore nella query: %2")
                       .arg(query.objectName(), sql.lastError().text()));
  return sql;
}

}  // namespace

void OpenWithParams(SqlQuery &query, const QVariantMap &params) {
  query.close();
  QSqlQuery sql = execWithParams(query, params);
  query.loadFromQuery(sql);
}

void ForEachRowWithParams(const SqlQuery &query, const QVariantMap &params,
                          const std::function<void(const QSqlQuery &row)> &visit) {
  QSqlQuery sql = execWithParams(query, params);
  while (sql.next()) visit(sql);
}
