/*
 * Runs one statement on the SQLite handle borrowed from an open Qt SQL connection and hands its
 * rows out one by one. The connection must stay open as long as the object lives, because the
 * handle is used by each step and is not closed here. Construction prepares the text, binds the
 * parameters and already steps to the first row, since the type of an undeclared column comes from
 * its first value. Reading therefore runs one step ahead: next() writes the row already waiting,
 * then fetches the one after it. Failures of SQLite calls leave as Error, carrying the engine's
 * message.
 */
#include "Common/SqliteRows.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>

#include "Common/CellRow.h"

namespace {

// The type Qt SQL gives a column declared with this type name.
QMetaType::Type declaredType(const QString &declared) {
  // The comparison ignores case and takes whole names, except that "numeric" may carry a size:
  // "NUMERIC(10,2)" gives Double, while "VARCHAR(20)" or "bigint" falls through to QString.
  const QString name = declared.toLower();
  if (name == QLatin1String("integer") || name == QLatin1String("int")) return QMetaType::Int;
  if (name == QLatin1String("double") || name == QLatin1String("float") ||
      name == QLatin1String("real") || name.startsWith(QLatin1String("numeric")))
    return QMetaType::Double;
  if (name == QLatin1String("blob")) return QMetaType::QByteArray;
  if (name == QLatin1String("boolean") || name == QLatin1String("bool")) return QMetaType::Bool;
  return QMetaType::QString;
}

// The type Qt SQL gives an undeclared column (an expression) from its value
// in the first row.
QMetaType::Type valueType(int storage) {
  switch (storage) {
    case SQLITE_INTEGER:
      return QMetaType::Int;
    case SQLITE_FLOAT:
      return QMetaType::Double;
    case SQLITE_BLOB:
      return QMetaType::QByteArray;
    case SQLITE_TEXT:
      return QMetaType::QString;
    default:
      // Reached for a null first value and for the -1 the constructor passes when the result has
      // no rows: there is no value to tell the type from.
      return QMetaType::UnknownType;
  }
}

QString utf16(const void *text) {
  // The text is copied, because SQLite may free or reuse its buffer at a later call on the
  // statement. Null, which an expression's declared type gives, becomes an empty text.
  return text ? QString(static_cast<const QChar *>(text)) : QString();
}

}  // namespace

sqlite3 *SqliteRows::handleOf(const QSqlDatabase &db) {
  if (!db.isValid() || !db.isOpen() || !db.driver()) return nullptr;
  const QVariant handle = db.driver()->handle();
  // The variant holds the driver's own pointer type, so its type name tells whether this is SQLite
  // before the cast below. constData() points to the stored pointer, hence the extra dereference.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3 *const *>(handle.constData());
}

sqlite3_stmt *SqliteRows::prepare(sqlite3 *db, const QString &sql) {
  const void *tail = nullptr;
  sqlite3_stmt *stmt = nullptr;
  // The length is in bytes, not characters: 10 characters are passed as 20.
  if (sqlite3_prepare16_v2(db, sql.constData(), int(sql.size() * sizeof(QChar)), &stmt, &tail) !=
      SQLITE_OK) {
    // After a failed prepare stmt is null and finalizing null does nothing, so sqlite3_errmsg()
    // still describes the prepare.
    sqlite3_finalize(stmt);
    throw Error{QStringLiteral("%1 Unable to execute statement")
                    .arg(QString::fromUtf8(sqlite3_errmsg(db)))};
  }
  // SQLite compiles just the first statement and points tail at what follows. Blanks after the
  // closing semicolon are accepted; anything else, even a comment, is refused.
  if (tail && !QString(static_cast<const QChar *>(tail)).trimmed().isEmpty()) {
    sqlite3_finalize(stmt);
    throw Error{QStringLiteral("Unable to execute multiple statements at a time")};
  }
  return stmt;
}

void SqliteRows::check(sqlite3 *db, const QString &sql) {
  sqlite3_finalize(prepare(db, sql));
}

SqliteRows::SqliteRows(sqlite3 *db, const QString &sql) : SqliteRows(db, sql, QVariantMap()) {}

SqliteRows::SqliteRows(sqlite3 *db, const QString &sql, const QVariantMap &params) : db_(db) {
  stmt_ = prepare(db, sql);
  int rc;
  // A constructor that throws runs no destructor: the statement is freed
  // here.
  try {
    // Named parameters (":NAME") as Qt SQL's driver binds them; a name the
    // map lacks stays null.
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt_); ++i) {
      const char *name = sqlite3_bind_parameter_name(stmt_, i);
      // Positional "?" parameters have no name, and "@" or "$" ones another prefix; left unbound,
      // they are null to SQLite.
      if (!name || name[0] != ':') continue;
      const QString key = QString::fromUtf8(name + 1);
      QVariant value;
      // There is no break, so among keys differing only in case the last in map order wins.
      for (auto it = params.begin(); it != params.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) value = it.value();
      bind(i, value);
    }
    rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("Unable to fetch row");
  } catch (...) {
    // fail() has already copied the message into the Error, so finalizing here cannot change it.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw;
  }
  hasRow_ = rc == SQLITE_ROW;
  columns_ = sqlite3_column_count(stmt_);
  for (int c = 0; c < columns_; ++c) {
    QString name = utf16(sqlite3_column_name16(stmt_, c));
    name.remove(QLatin1Char('"'));
    const QString declared = utf16(sqlite3_column_decltype16(stmt_, c));
    // A column's type may be asked only while a row is current, hence the -1 for an empty result.
    const int storage = hasRow_ ? sqlite3_column_type(stmt_, c) : -1;
    QSqlField field(name,
                    QMetaType(declared.isEmpty() ? valueType(storage) : declaredType(declared)));
    record_.append(field);
  }
}

void SqliteRows::bind(int index, const QVariant &value) {
  int rc;
  if (value.isNull()) {
    rc = sqlite3_bind_null(stmt_, index);
  } else {
    switch (value.metaType().id()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
        // Booleans go in as 0 or 1, as SQLite has no type of their own for them.
        rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(stmt_, index, value.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes before the call returns; the local array is
        // gone by the time the statement runs.
        rc =
            sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
      }
      case QMetaType::QDate:
        // Dates are stored as ISO text, such as 2024-03-05, and date-times as
        // 2024-03-05T14:30:00.000, so comparisons in SQL are text comparisons.
        rc = bindText(index, value.toDate().toString(Qt::ISODate));
        break;
      case QMetaType::QDateTime:
        rc = bindText(index, value.toDateTime().toString(Qt::ISODateWithMs));
        break;
      default:
        rc = bindText(index, value.toString());
    }
  }
  if (rc != SQLITE_OK) fail("Unable to bind parameters");
}

int SqliteRows::bindText(int index, const QString &text) {
  return sqlite3_bind_text16(stmt_, index, text.constData(), int(text.size() * sizeof(QChar)),
                             SQLITE_TRANSIENT);
}

SqliteRows::~SqliteRows() {
  sqlite3_finalize(stmt_);
}

void SqliteRows::fail(const char *what) const {
  // As Qt SQL's error text: the engine's message, then what failed.
  throw Error{QString::fromUtf8(sqlite3_errmsg(db_)) + QLatin1Char(' ') + QLatin1String(what)};
}

bool SqliteRows::next(QVariant *values) {
  VariantCells cells(values);
  return next(cells);
}

bool SqliteRows::next(CellWriter &cells) {
  if (!hasRow_) return false;
  for (int c = 0; c < columns_; ++c) {
    // The type is asked for each cell of each row, since SQLite lets values of one column differ
    // in type; the type in record() does not decide how a cell is read.
    switch (sqlite3_column_type(stmt_, c)) {
      case SQLITE_INTEGER:
        cells.setInteger(c, qlonglong(sqlite3_column_int64(stmt_, c)));
        break;
      case SQLITE_FLOAT:
        cells.setReal(c, sqlite3_column_double(stmt_, c));
        break;
      case SQLITE_NULL:
        cells.setNull(c);
        break;
      case SQLITE_BLOB:
        cells.setValue(c,
                       QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, c)),
                                           sqlite3_column_bytes(stmt_, c))));
        break;
      default: {
        // The text is fetched before its length, because fetching may convert the value and the
        // length must be that of the UTF-8 form. The pointer holds only until the step below, so
        // the writer must take what it needs within the call.
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, c));
        cells.setUtf8(c, text, sqlite3_column_bytes(stmt_, c));
        break;
      }
    }
  }
  // This step decides what the next call returns; true here speaks of the row just written.
  const int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("Unable to fetch row");
  hasRow_ = rc == SQLITE_ROW;
  return true;
}
