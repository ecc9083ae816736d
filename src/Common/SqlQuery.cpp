#include "Common/SqlQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>
#include <utility>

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

QSqlQuery SqlQuery::run(const QString &statement) {
  QSqlDatabase db = database();
  if (!db.isValid() || !db.isOpen())
    throw VekError(QStringLiteral("%1: connessione al database '%2' non aperta")
                       .arg(objectName(), connectionName_));
  QSqlQuery query(db);
  query.setForwardOnly(true);
  if (!query.exec(translate(statement, db)))
    throw VekError(
        QStringLiteral("%1: errore nella query: %2").arg(objectName(), query.lastError().text()));
  return query;
}

void SqlQuery::read(const QString &statement, bool first) {
  // On an SQLite file the rows are read through the engine's own interface
  // (the same columns and values, a long list loads faster).
  const QSqlDatabase db = database();
  if (sqlite3 *handle = SqliteRows::handleOf(db)) {
    try {
      SqliteRows rows(handle, translate(statement, db));
      const auto next = [&rows](QVariant *values) { return rows.next(values); };
      first ? loadRows(rows.record(), next) : appendLoadedRows(next);
    } catch (const SqliteRows::Error &error) {
      throw VekError(QStringLiteral("%1: errore nella query: %2").arg(objectName(), error.text));
    }
    return;
  }
  QSqlQuery query = run(statement);
  if (first) {
    loadFromQuery(query);
    return;
  }
  const int columns = query.record().count();
  appendLoadedRows([&query, columns](QVariant *values) {
    if (!query.next()) return false;
    for (int c = 0; c < columns; ++c) values[c] = query.value(c);
    return true;
  });
}

void SqlQuery::open() {
  close();
  const Parts parts = std::exchange(nextParts_, Parts{});
  if (parts.statement && !parts.keys.isEmpty() && sortFields().isEmpty() && !isFiltered()) {
    openInParts(parts);
    return;
  }
  read(sqlText(), true);
}

void SqlQuery::openInParts(const Parts &parts) {
  // Slices grow from a few keys (the first screen) to a few dozen (a turn
  // of the event loop reads some thousands of rows).
  struct Progress {
    int next = 0;
    int size = 4;
  };
  auto progress = std::make_shared<Progress>();
  const auto readSlice = [this, parts, progress](bool first) {
    const QStringList keys = parts.keys.mid(progress->next, progress->size);
    progress->next += int(keys.size());
    progress->size = std::min(progress->size * 2, 64);
    read(parts.statement(keys).join(QLatin1Char('\n')), first);
    return progress->next < parts.keys.size();
  };
  bool more = readSlice(true);
  while (more && loadedRecordCount() < firstPartRows_) more = readSlice(false);
  if (more) setMoreRows([readSlice] { return readSlice(false); }, parts.orderField);
}

void SqlQuery::execSql() {
  run(sqlText());
}

void SqlQuery::forEachRow(const std::function<void(const QSqlQuery &row)> &visit) {
  QSqlQuery query = run(sqlText());
  while (query.next()) visit(query);
}
