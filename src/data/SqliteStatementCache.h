#pragma once
// Prepared statements that the database functions of one SQLite connection
// reuse across calls: the functions run once per row of large lists, and
// preparing their statements on each call would dominate the time.
//
// SQLite refuses to close a connection while statements are not finalized.
// finalizeAll() is therefore called from the disconnect of the table
// functions, which SQLite runs on close before that check; the statements
// are prepared again on the next use if the connection lives on.
#include <sqlite3.h>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <unordered_map>

class SqliteStatementCache {
 public:
  explicit SqliteStatementCache(sqlite3 *db) : db_(db) {}
  ~SqliteStatementCache() { finalizeAll(); }
  SqliteStatementCache(const SqliteStatementCache &) = delete;
  SqliteStatementCache &operator=(const SqliteStatementCache &) = delete;

  sqlite3 *db() const { return db_; }
  // The statement for sql (a text with static lifetime, also the cache key),
  // reset and without bindings; nullptr when it cannot be prepared, with
  // the engine's message in lastError().
  sqlite3_stmt *statement(const char *sql);
  QString lastError() const { return error_; }
  void finalizeAll();

  // Results a function already computed, by its argument, for functions
  // whose result depends only on the tables (key: a text with static
  // lifetime, the function's name). The results are dropped as soon as the
  // database changes, through this connection or another.
  QHash<QByteArray, QVariant> &results(const char *function);

 private:
  sqlite3 *db_;
  std::unordered_map<const char *, sqlite3_stmt *> statements_;
  QString error_;
  std::unordered_map<const char *, QHash<QByteArray, QVariant>> results_;
  unsigned int dataVersion_ = 0;
  sqlite3_int64 totalChanges_ = -1;
};

// Resets a cached statement when a call is done with it, so that it holds
// no lock and no bound values between calls.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt *stmt) : stmt_(stmt) {}
  ~StatementUse() {
    if (stmt_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
  }
  StatementUse(const StatementUse &) = delete;
  StatementUse &operator=(const StatementUse &) = delete;

 private:
  sqlite3_stmt *stmt_;
};
