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
  // Even the statement runs on the first turn (or when something needs the
  // rows); it stays open between the turns, its reader living as long as
  // the rest is pending (a close drops it).
  struct Cursor {
    bool started = false;
    std::unique_ptr<SqliteRows> sqlite;
    QSqlQuery qt;
    int columns = 0;
    bool done = false;
    bool next(QVariant *values) {
      if (done) return false;
      if (sqlite)
        done = !sqlite->next(values);
      else if (qt.next())
        for (int c = 0; c < columns; ++c) values[c] = qt.value(c);
      else
        done = true;
      return !done;
    }
  };
  auto cursor = std::make_shared<Cursor>();
  const QString statement = sqlText();
  // A statement that cannot run fails the open, as a list read at once
  // does: prepared now (on SQLite), run now (elsewhere).
  const QSqlDatabase db = database();
  if (sqlite3 *handle = SqliteRows::handleOf(db)) {
    try {
      SqliteRows::check(handle, translate(statement, db));
    } catch (const SqliteRows::Error &error) {
      throw VekError(QStringLiteral("%1: errore nella query: %2").arg(objectName(), error.text));
    }
  } else {
    cursor->started = true;
    cursor->qt = run(statement);
    cursor->columns = cursor->qt.record().count();
    beginLoadedColumns(cursor->qt.record());
  }
  // Open and empty until then: the fields are those of the last load.
  MemTable::open();
  setMoreRows(
      [this, cursor, rowsPerTurn, statement] {
        const auto fail = [this](const QString &text) {
          return VekError(QStringLiteral("%1: errore nella query: %2").arg(objectName(), text));
        };
        try {
          if (!cursor->started) {
            cursor->started = true;
            const QSqlDatabase db = database();
            sqlite3 *handle = SqliteRows::handleOf(db);
            if (!handle) throw fail(QStringLiteral("connessione al database chiusa"));
            cursor->sqlite = std::make_unique<SqliteRows>(handle, translate(statement, db));
            beginLoadedColumns(cursor->sqlite->record());
          }
          int read = 0;
          appendLoadedRows(
              [&](QVariant *values) { return read++ < rowsPerTurn && cursor->next(values); });
        } catch (const SqliteRows::Error &error) {
          throw fail(error.text);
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
