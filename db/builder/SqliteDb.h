#pragma once
// Thin owner of an SQLite database handle for the archive builder: scripts,
// prepared statements with typed binds, and the checks run before the file
// is published. Errors throw VekError with the engine's message.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

class SqliteStatement {
 public:
  SqliteStatement(sqlite3 *db, const QString &sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement &) = delete;
  SqliteStatement &operator=(const SqliteStatement &) = delete;

  int parameterCount() const;
  // 1-based parameter index. A null QVariant binds NULL; bool binds 0/1;
  // QByteArray binds a BLOB; strings bind UTF-8 text.
  void bind(int index, const QVariant &value);
  void bindText(int index, const QString &value);  // empty text binds NULL
  void bindInt(int index, qint64 value);
  void bindDouble(int index, double value);
  void bindNull(int index);
  // Runs an insert or update and resets the statement for the next row.
  void execute();
  // Steps a query: true while a row is available.
  bool next();
  QString textColumn(int column) const;
  qint64 intColumn(int column) const;
  bool isNullColumn(int column) const;
  void reset();

 private:
  void check(int rc, const char *what) const;
  sqlite3 *db_;
  sqlite3_stmt *stmt_ = nullptr;
};

class SqliteDb {
 public:
  // Creates or opens the file for writing.
  explicit SqliteDb(const QString &path);
  ~SqliteDb();
  SqliteDb(const SqliteDb &) = delete;
  SqliteDb &operator=(const SqliteDb &) = delete;

  sqlite3 *handle() const { return db_; }
  // Runs one or more statements separated by ';'.
  void exec(const QString &sql);
  // Value of the first column of the first row (null when no row).
  QVariant scalar(const QString &sql);
  // "ok" or the problems that PRAGMA integrity_check reports.
  QString integrityCheck();
  void close();

 private:
  sqlite3 *db_ = nullptr;
};
