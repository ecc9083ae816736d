/*
 * Prepares a statement once for each text address, not for its characters, and keeps computed
 * results until the data version or the connection's change count moves.
 */
#include "data/SqliteStatementCache.h"

sqlite3_stmt *SqliteStatementCache::statement(const char *sql) {
  if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
  sqlite3_stmt *stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    error_ = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return nullptr;
  }
  statements_.emplace(sql, stmt);
  return stmt;
}

void SqliteStatementCache::finalizeAll() {
  for (auto &[sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
}

QHash<QByteArray, QVariant> &SqliteStatementCache::results(const char *function) {
  unsigned int version = 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &version);
  const sqlite3_int64 changes = sqlite3_total_changes64(db_);
  // totalChanges_ starts at -1, which no real count equals, so the first call stores both marks.
  // Clearing invalidates the references handed out earlier.
  if (version != dataVersion_ || changes != totalChanges_) {
    results_.clear();
    dataVersion_ = version;
    totalChanges_ = changes;
  }
  return results_[function];
}
