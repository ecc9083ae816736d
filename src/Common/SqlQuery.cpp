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
    throw QueryError(objectName(), query.lastError().text());
  return query;
}

VekError SqlQuery::QueryError(const QString &queryName, const QString &message) {
  return VekError(QStringLiteral("%1: errore nella query: %2").arg(queryName, message));
}

void SqlQuery::read(const QString &statement, bool first) {
  // On an SQLite file the rows are read through the engine's own interface
  // (the same columns and values, a long list loads faster).
  const QSqlDatabase db = database();
  if (sqlite3 *handle = SqliteRows::handleOf(db)) {
    try {
      SqliteRows rows(handle, translate(statement, db));
      const auto next = [&rows](CellWriter &cells) { return rows.next(cells); };
      first ? loadRows(rows.record(), next) : appendLoadedRows(next);
    } catch (const SqliteRows::Error &error) {
      throw QueryError(objectName(), error.text);
    }
    return;
  }
  QSqlQuery query = run(statement);
  first ? loadFromQuery(query) : appendLoadedRows(RowsOf(query));
}

void SqlQuery::open() {
  close();
  const Parts parts = std::exchange(nextParts_, Parts{});
  const int readLater = std::exchange(readLater_, 0);
  const bool inOrder = sortFields().isEmpty() && !isFiltered();
  if (parts.statement && !parts.keys.isEmpty() && inOrder) {
    openInParts(parts);
    return;
  }
  if (readLater > 0 && inOrder) {
    openReadingLater(readLater);
    return;
  }
  read(sqlText(), true);
}

void SqlQuery::openReadingLater(int rowsPerTurn) {
  // On SQLite the statement is prepared now (one that cannot run fails the
  // open, as a list read at once does) and run on the first turn (or when
  // something needs the rows); elsewhere it runs now. Its reader stays open
  // between the turns, as long as the rest is pending (a close drops it).
  struct Cursor {
    std::unique_ptr<SqliteRows> sqlite;
    QSqlQuery qt;
    RowReader next;  // null until the statement runs
    bool done = false;
  };
  auto cursor = std::make_shared<Cursor>();
  const QString statement = sqlText();
  const QSqlDatabase db = database();
  if (sqlite3 *handle = SqliteRows::handleOf(db)) {
    try {
      SqliteRows::check(handle, translate(statement, db));
    } catch (const SqliteRows::Error &error) {
      throw QueryError(objectName(), error.text);
    }
  } else {
    cursor->qt = run(statement);
    cursor->next = RowsOf(cursor->qt);
    beginLoadedColumns(cursor->qt.record());
  }
  // Open and empty until then: the fields are those of the last load.
  MemTable::open();
  setMoreRows(
      [this, cursor, rowsPerTurn, statement] {
        try {
          if (!cursor->next) {
            const QSqlDatabase db = database();
            sqlite3 *handle = SqliteRows::handleOf(db);
            if (!handle)
              throw QueryError(objectName(), QStringLiteral("connessione al database chiusa"));
            cursor->sqlite = std::make_unique<SqliteRows>(handle, translate(statement, db));
            cursor->next = [rows = cursor->sqlite.get()](CellWriter &cells) {
              return rows->next(cells);
            };
            beginLoadedColumns(cursor->sqlite->record());
          }
          int read = 0;
          appendLoadedRows([&](CellWriter &cells) {
            if (read++ >= rowsPerTurn) return false;
            cursor->done = !cursor->next(cells);
            return !cursor->done;
          });
        } catch (const SqliteRows::Error &error) {
          throw QueryError(objectName(), error.text);
        }
        return !cursor->done;
      },
      QString());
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
