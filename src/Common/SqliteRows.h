#pragma once
// A statement's rows read through SQLite's own interface on an open Qt SQL
// connection to an SQLite file. The columns and values are the ones Qt SQL's
// SQLite driver gives (the same names, types and variants), without its
// row cache, which costs about a quarter of the time of reading a long list.
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class CellWriter;
class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

class SqliteRows {
 public:
  // The engine handle of an open SQLite connection; null for any other.
  static sqlite3 *handleOf(const QSqlDatabase &db);

  // Prepares the statement without running it: throws SqliteRows::Error
  // as the constructor does when it cannot be prepared.
  static void check(sqlite3 *db, const QString &sql);

  // Prepares the statement and steps to its first row. Throws SqliteRows::Error
  // with the engine's message, worded as Qt SQL words it, when it fails.
  SqliteRows(sqlite3 *db, const QString &sql);
  // The same with named parameters (":NAME") bound from the map, as Qt
  // SQL's driver binds them (names without regard to case; a missing one
  // is null).
  SqliteRows(sqlite3 *db, const QString &sql, const QVariantMap &params);
  ~SqliteRows();
  SqliteRows(const SqliteRows &) = delete;
  SqliteRows &operator=(const SqliteRows &) = delete;

  // The result's columns: name and type as Qt SQL's driver describes them
  // (from the declared type, else from the first row's value).
  const QSqlRecord &record() const { return record_; }
  // Writes the next row's cells; false after the last. Throws
  // SqliteRows::Error when a row cannot be read.
  bool next(CellWriter &cells);
  // The same into values[0..columns-1].
  bool next(QVariant *values);

  struct Error {
    QString text;
  };

 private:
  void fail(const char *what) const;
  static sqlite3_stmt *prepare(sqlite3 *db, const QString &sql);
  void bind(int index, const QVariant &value);
  int bindText(int index, const QString &text);

  sqlite3 *db_;
  sqlite3_stmt *stmt_ = nullptr;
  QSqlRecord record_;
  int columns_ = 0;
  bool hasRow_ = false;  // a stepped row not yet handed out
};
