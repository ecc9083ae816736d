/*
 * Runs statements whose ":NAME" parameters are bound as values. Both ways of reading go through
 * readWithParams, which picks the SQLite interface or Qt SQL and hands a callback the column
 * record and a row reader. The callback then pulls the rows, either into the query or through one
 * reused array. It must do so before it returns, since the reader depends on a statement that is
 * local to readWithParams.
 */
#include "data/QueryParams.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

#include "Common/SqlQuery.h"
#include "Common/SqliteRows.h"
#include "Common/VekError.h"

// One pass that flips inString at each quote; a doubled quote flips it twice and so changes
// nothing. For "a = :X and b = ':Y' and c = :x" the result is just X, because names are compared
// without regard to case.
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
    // The loop's own ++i then lands on the character right after the name, so a quote standing
    // there is still seen.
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
  if (!sql.prepare(text)) throw SqlQuery::QueryError(query.objectName(), sql.lastError().text());
  // The names are taken from the translated text, because that is the text that was prepared.
  for (const QString &name : StatementParamNames(text))
    sql.bindValue(QLatin1Char(':') + name, params.value(name));
  if (!sql.exec()) throw SqlQuery::QueryError(query.objectName(), sql.lastError().text());
  return sql;
}

// On an SQLite file the rows are read through the engine's own interface
// (SqliteRows, the parameters bound by name); elsewhere through Qt SQL.
void readWithParams(
    const SqlQuery &query, const QVariantMap &params,
    const std::function<void(const QSqlRecord &, const MemTable::RowReader &)> &read) {
  const QSqlDatabase db = query.database();
  if (sqlite3 *handle = SqliteRows::handleOf(db)) {
    try {
      SqliteRows rows(handle, SqlQuery::translate(query.sqlText(), db), params);
      // The read lies inside the try as well, so an Error thrown while rows are being fetched also
      // becomes a QueryError with the query's name.
      read(rows.record(), [&rows](CellWriter &cells) { return rows.next(cells); });
    } catch (const SqliteRows::Error &error) {
      throw SqlQuery::QueryError(query.objectName(), error.text);
    }
    return;
  }
  QSqlQuery sql = execWithParams(query, params);
  read(sql.record(), MemTable::RowsOf(sql));
}

}  // namespace

void OpenWithParams(SqlQuery &query, const QVariantMap &params) {
  // Closed first, so that a failing statement does not leave the rows of earlier parameters on
  // show.
  query.close();
  readWithParams(query, params,
                 [&query](const QSqlRecord &columns, const MemTable::RowReader &next) {
                   query.loadRows(columns, next);
                 });
}

void ForEachRowWithParams(
    const SqlQuery &query, const QVariantMap &params,
    const std::function<void(const QSqlRecord &columns, const QVariant *values)> &visit) {
  readWithParams(query, params,
                 [&visit](const QSqlRecord &columns, const MemTable::RowReader &next) {
                   // The same array is passed at each visit and refilled for the next row, so a
                   // visitor must copy what it wants to keep.
                   std::vector<QVariant> values(static_cast<size_t>(columns.count()));
                   VariantCells cells(values.data());
                   while (next(cells)) visit(columns, values.data());
                 });
}
