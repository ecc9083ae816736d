#include "SqliteDb.h"

#include "Common/VekError.h"

namespace {

[[noreturn]] void fail(sqlite3 *db, const char *what, const QString &detail = QString()) {
  QString message = QStringLiteral("SQLite: %1: %2")
                        .arg(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(db)));
  if (!detail.isEmpty()) message += QStringLiteral(" [%1]").arg(detail.left(300));
  throw VekError(message);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : db_(db) {
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
    fail(db_, "prepare", sql);
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(stmt_);
}

int SqliteStatement::parameterCount() const {
  return sqlite3_bind_parameter_count(stmt_);
}

void SqliteStatement::check(int rc, const char *what) const {
  if (rc != SQLITE_OK) fail(db_, what);
}

void SqliteStatement::bind(int index, const QVariant &value) {
  if (!value.isValid() || value.isNull()) return bindNull(index);
  switch (value.typeId()) {
    case QMetaType::Bool:
      return bindInt(index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return bindInt(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return bindDouble(index, value.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray bytes = value.toByteArray();
      return check(
          sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT),
          "bind blob");
    }
    default:
      return bindText(index, value.toString());
  }
}

void SqliteStatement::bindText(int index, const QString &value) {
  if (value.isEmpty()) return bindNull(index);
  const QByteArray text = value.toUtf8();
  check(sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT),
        "bind text");
}

void SqliteStatement::bindInt(int index, qint64 value) {
  check(sqlite3_bind_int64(stmt_, index, value), "bind integer");
}

void SqliteStatement::bindDouble(int index, double value) {
  check(sqlite3_bind_double(stmt_, index, value), "bind real");
}

void SqliteStatement::bindNull(int index) {
  check(sqlite3_bind_null(stmt_, index), "bind null");
}

void SqliteStatement::execute() {
  const int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) fail(db_, "step");
  reset();
}

bool SqliteStatement::next() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) fail(db_, "step");
  return false;
}

QString SqliteStatement::textColumn(int column) const {
  const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, column));
  return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column)) : QString();
}

qint64 SqliteStatement::intColumn(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

bool SqliteStatement::isNullColumn(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void SqliteStatement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

SqliteDb::SqliteDb(const QString &path) {
  if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    throw VekError(QStringLiteral("Impossibile creare il database %1: %2").arg(path, message));
  }
}

SqliteDb::~SqliteDb() {
  close();
}

void SqliteDb::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteDb::exec(const QString &sql) {
  char *error = nullptr;
  if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
    const QString message = QString::fromUtf8(error ? error : "?");
    sqlite3_free(error);
    throw VekError(QStringLiteral("SQLite: %1 [%2]").arg(message, sql.left(300)));
  }
}

QVariant SqliteDb::scalar(const QString &sql) {
  SqliteStatement statement(db_, sql);
  if (!statement.next() || statement.isNullColumn(0)) return {};
  return statement.textColumn(0);
}

QString SqliteDb::integrityCheck() {
  SqliteStatement statement(db_, QStringLiteral("PRAGMA integrity_check"));
  QStringList problems;
  while (statement.next()) problems << statement.textColumn(0);
  return problems.join(u'\n');
}
