#include "Common/SqlQuery.h"

#include <QSqlError>
#include <QSqlQuery>

#include "Common/SqliteRows.h"
#include "Common/VekError.h"

namespace {

QString &defaultConnection() {
  static QString name = QStringLiteral("dbMain");
  return name;
}

SqlQuery::Translator &currentTranslator() {
  static SqlQuery::Translator translator;
  return translator;
}

}  // namespace

SqlQuery::SqlQuery(const QString &name, QObject *parent, const QString &connectionName)
    : MemTable(name, parent), connectionName_(connectionName) {
  setReadOnly(true);
}

QString SqlQuery::defaultConnectionName() {
  return defaultConnection();
}
void SqlQuery::setDefaultConnectionName(const QString &name) {
  defaultConnection() = name;
}
void SqlQuery::setTranslator(Translator translator) {
  currentTranslator() = std::move(translator);
}

QString SqlQuery::translate(const QString &sql, const QSqlDatabase &db) {
  const Translator &t = currentTranslator();
  return t ? t(sql, db) : sql;
}

QSqlDatabase SqlQuery::database() const {
  return QSqlDatabase::database(connectionName_, false);
}

void SqlQuery::setSqlText(const QString &text) {
  sql_ = text.split(QLatin1Char('\n'));
  for (QString &line : sql_)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
}

QSqlQuery SqlQuery::run() {
  QSqlDatabase db = database();
  if (!db.isValid() || !db.isOpen())
    throw VekError(QStringLiteral("%1: connessione al database '%2' non aperta")
                       .arg(objectName(), connectionName_));
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(translate(sqlText(), db)))
    throw VekError(
        QStringLiteral("%1: errore nella query: %2").arg(objectName(), query.lastError().text()));
  return query;
}

void SqlQuery::open() {
  close();
  // On an SQLite file the rows are read through the engine's own interface
  // (the same columns and values, a long list loads faster).
  const QSqlDatabase db = database();
  if (sqlite3 *handle = SqliteRows::handleOf(db)) {
    try {
      SqliteRows rows(handle, translate(sqlText(), db));
      loadRows(rows.record(), [&rows](QVariant *values) { return rows.next(values); });
    } catch (const SqliteRows::Error &error) {
      throw VekError(QStringLiteral("%1: errore nella query: %2").arg(objectName(), error.text));
    }
    return;
  }
  QSqlQuery query = run();
  loadFromQuery(query);
}

void SqlQuery::execSql() {
  run();
}

void SqlQuery::forEachRow(const std::function<void(const QSqlQuery &row)> &visit) {
  QSqlQuery query = run();
  while (query.next()) visit(query);
}
