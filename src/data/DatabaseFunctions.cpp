/*
 * Gives SQLite the archive's lookup functions and its own upper and lower. Registration creates
 * one statement cache for the connection and hands SQLite a counted reference to it with each
 * function. When a statement calls a function, the callback finds that cache through its context,
 * runs prepared queries on the same connection, and reports a result or an error through the
 * context, without throwing. Lists of names are also remembered by code, while the authorised use
 * is searched again at each call.
 */
#include "data/DatabaseFunctions.h"

#include <sqlite3.h>

#include <QStringList>
#include <QVariant>
#include <memory>

#include "Common/SqliteRows.h"
#include "Common/VekError.h"
#include "data/SqliteStatementCache.h"
#include "data/TreeTableFunctions.h"

namespace {

using CachePtr = std::shared_ptr<SqliteStatementCache>;

// The user data is a heap-allocated shared pointer, hence the two dereferences.
SqliteStatementCache &cacheOf(sqlite3_context *ctx) {
  return **static_cast<CachePtr *>(sqlite3_user_data(ctx));
}

// SQLite calls this when a function is replaced or its connection closes; the cache goes with the
// last reference.
void destroyCacheRef(void *ref) {
  delete static_cast<CachePtr *>(ref);
}

QString textOf(sqlite3_value *v) {
  return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                           sqlite3_value_bytes(v));
}

void resultText(sqlite3_context *ctx, const QString &text) {
  const QByteArray utf8 = text.toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 ends with this
  // function.
  sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void resultCacheError(sqlite3_context *ctx, const char *function, const QString &message) {
  const QByteArray text = (QString::fromUtf8(function) + QStringLiteral(": ") + message).toUtf8();
  sqlite3_result_error(ctx, text.constData(), static_cast<int>(text.size()));
}

// Runs a cached one-column query with the call's arguments bound in order
// and returns its non-empty texts; false after reporting an error.
bool queryTexts(sqlite3_context *ctx, const char *function, const char *sql, int argc,
                sqlite3_value **argv, QStringList *texts) {
  SqliteStatementCache &cache = cacheOf(ctx);
  sqlite3_stmt *stmt = cache.statement(sql);
  if (!stmt) {
    resultCacheError(ctx, function, cache.lastError());
    return false;
  }
  StatementUse use(stmt);
  // Parameters count from 1 and arguments from 0, so ?1 receives argv[0]. Binding the value itself
  // keeps its type, number or text.
  for (int i = 0; i < argc; ++i) sqlite3_bind_value(stmt, i + 1, argv[i]);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                          sqlite3_column_bytes(stmt, 0));
    // A null or blank name reads as empty here; keeping it would put a stray ", " into the joined
    // text.
    if (!text.isEmpty()) texts->append(text);
  }
  // The loop also ends on an error, possibly after some rows; the caller must then drop the texts
  // gathered so far.
  if (rc != SQLITE_DONE) {
    resultCacheError(ctx, function, QString::fromUtf8(sqlite3_errmsg(cache.db())));
    return false;
  }
  return true;
}

// The name and the query are template arguments because SQLite takes a plain function pointer:
// each pair yields a callback of its own.
template <const char *Function, const char *Sql>
void joinedNames(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  // Long lists ask for the same few codes over and over.
  QHash<QByteArray, QVariant> &known = cacheOf(ctx).results(Function);
  // The key is the code's text as bytes, copied, since SQLite's buffer does not outlive the call.
  const QByteArray code(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])),
                        sqlite3_value_bytes(argv[0]));
  auto it = known.constFind(code);
  if (it == known.cend()) {
    QStringList names;
    // Leaves before the insert, so a failed lookup is not remembered and the next call tries
    // again.
    if (!queryTexts(ctx, Function, Sql, argc, argv, &names)) return;
    // A code without names is stored as a null variant: it differs from a code not yet looked up,
    // and its query is not repeated.
    it = known.insert(code, names.isEmpty() ? QVariant() : QVariant(names.join(u", ")));
  }
  if (it->isNull())
    sqlite3_result_null(ctx);
  else
    resultText(ctx, it->toString());
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kTipiPr[] = "GET_TIPI_PR";
// Trimming comes before distinct, so names that differ only in outer blanks appear once. A type
// code missing from TIPOLOGIE drops out through the join.
constexpr char kTipiPrSql[] =
    "select distinct trim(t.DECODIFICA) from TIPI_PER_PR tp "
    "join TIPOLOGIE t on t.COD_TIPO = tp.COD_TIPO "
    "where tp.COD_PRODOTTO = ?1 order by 1";
constexpr char kTipiPa[] = "GET_TIPI_PA";
constexpr char kTipiPaSql[] =
    "select distinct trim(t.DECODIFICA) from TIPI_PER_PA tp "
    "join TIPOLOGIE t on t.COD_TIPO = tp.COD_TIPO "
    "where tp.COD_PA = ?1 order by 1";
constexpr char kGruppiPa[] = "GET_GRUPPICHIMICI_PA";
constexpr char kGruppiPaSql[] =
    "select distinct trim(g.DECODIFICA) from GRUPPICHIMICI_PER_PA gp "
    "join GRUPPICHIMICI g on g.COD_GRUPPOCHIMICO = gp.COD_GRUPPOCHIMICO "
    "where gp.COD_PA = ?1 order by 1";

// The authorised use is looked up on the plant product and then on each
// product above it, one indexed lookup each: cheaper per row than a
// recursive query, and the function runs once per row of long lists.
constexpr char kParentSql[] = "select ID_PADRE from PRODOTTI_VEGETALI where ID_PV = ?1";
// Without coalesce a null REVOCATO would make the comparison null and the row would be lost.
constexpr char kUseSql[] =
    "select 1 from IMPIEGHI_PA where CODICE_PA = ?1 and IMPIEGO = 1 and ID_PV = ?2 "
    "and coalesce(REVOCATO, 0) <> 1 limit 1";
// Deeper than any real tree; ends a walk caught in a cycle of the data.
constexpr int kMaxTreeDepth = 64;

// Steps a cached statement that returns at most one row; -1 on error.
int stepOnce(sqlite3_stmt *stmt) {
  const int rc = sqlite3_step(stmt);
  return rc == SQLITE_ROW ? 1 : rc == SQLITE_DONE ? 0 : -1;
}

// Walks from the plant product to the top of its tree and stops at the first authorised use. Say
// product 30 has parent 12, and 12 has none: no use on 30 leads to 12; a use there gives 1,
// otherwise the null parent reads as 0, the loop ends and the result is 0.
void impiegoPaNew(sqlite3_context *ctx, int, sqlite3_value **argv) {
  // A null argument gives 0 and not null, so callers can compare the result directly.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
    sqlite3_result_int(ctx, 0);
    return;
  }
  SqliteStatementCache &cache = cacheOf(ctx);
  sqlite3_stmt *parent = cache.statement(kParentSql);
  // If the first statement fails, the second is not requested, so lastError() still belongs to the
  // failure and one test covers both.
  sqlite3_stmt *use = parent ? cache.statement(kUseSql) : nullptr;
  if (!use) {
    resultCacheError(ctx, "IMPIEGO_PA_NEW", cache.lastError());
    return;
  }
  sqlite3_int64 id = sqlite3_value_int64(argv[1]);
  // An id of 0 marks the end of the walk, so it is never looked up itself; a text that is no
  // number also converts to 0. The product itself counts as one of the 64 levels.
  for (int depth = 0; depth < kMaxTreeDepth && id != 0; ++depth) {
    int found;
    {
      // The block limits this use to one step of the walk; the next level binds the same statement
      // with another id.
      StatementUse using_(use);
      sqlite3_bind_value(use, 1, argv[0]);
      sqlite3_bind_int64(use, 2, id);
      found = stepOnce(use);
    }
    if (found != 0) {
      if (found < 0)
        resultCacheError(ctx, "IMPIEGO_PA_NEW", QString::fromUtf8(sqlite3_errmsg(cache.db())));
      else
        sqlite3_result_int(ctx, 1);
      return;
    }
    StatementUse using_(parent);
    sqlite3_bind_int64(parent, 1, id);
    const int step = stepOnce(parent);
    if (step < 0) {
      resultCacheError(ctx, "IMPIEGO_PA_NEW", QString::fromUtf8(sqlite3_errmsg(cache.db())));
      return;
    }
    // No row, or a null parent: the top of the tree.
    id = step == 1 ? sqlite3_column_int64(parent, 0) : 0;
  }
  sqlite3_result_int(ctx, 0);
}

template <bool Upper>
void changeCase(sqlite3_context *ctx, int, sqlite3_value **argv) {
  // Null is handled first, because as a QString it would come back as an empty text.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
    sqlite3_result_null(ctx);
    return;
  }
  const QString text = textOf(argv[0]);
  resultText(ctx, Upper ? text.toUpper() : text.toLower());
}

using ScalarFunction = void (*)(sqlite3_context *, int, sqlite3_value **);

// Each registration gets its own heap reference; one shared by several functions would be deleted
// more than once.
void registerScalar(sqlite3 *db, const char *name, int args, ScalarFunction f, int flags,
                    const CachePtr &cache) {
  // SQLite frees the reference through destroyCacheRef, also on failure.
  const int rc =
      sqlite3_create_function_v2(db, name, args, SQLITE_UTF8 | flags, new CachePtr(cache), f,
                                 nullptr, nullptr, destroyCacheRef);
  if (rc != SQLITE_OK)
    throw VekError(QStringLiteral("Registrazione della funzione %1 non riuscita: %2")
                       .arg(QString::fromUtf8(name), QString::fromUtf8(sqlite3_errmsg(db))));
}

}  // namespace

sqlite3 *SqliteHandle(const QSqlDatabase &db) {
  if (sqlite3 *h = SqliteRows::handleOf(db)) return h;
  if (db.isOpen() && db.driverName() == QLatin1String("QSQLITE"))
    throw VekError(QStringLiteral("La connessione %1 è chiusa.").arg(db.connectionName()));
  throw VekError(QStringLiteral("La connessione %1 non è un database SQLite aperto.")
                     .arg(db.connectionName()));
}

void RegisterDatabaseFunctions(const QSqlDatabase &db) {
  RegisterDatabaseFunctions(SqliteHandle(db));
}

void RegisterDatabaseFunctions(sqlite3 *db) {
  // After this function returns, the references held by SQLite keep the cache alive.
  const auto cache = std::make_shared<SqliteStatementCache>(db);
  // The lookups read tables, so they are not declared deterministic.
  const int lookup = 0;
  registerScalar(db, kTipiPr, 1, joinedNames<kTipiPr, kTipiPrSql>, lookup, cache);
  registerScalar(db, kTipiPa, 1, joinedNames<kTipiPa, kTipiPaSql>, lookup, cache);
  registerScalar(db, kGruppiPa, 1, joinedNames<kGruppiPa, kGruppiPaSql>, lookup, cache);
  registerScalar(db, "IMPIEGO_PA_NEW", 2, impiegoPaNew, lookup, cache);
  // The result depends on the argument alone, so SQLite may compute a constant call once;
  // innocuous functions stay usable inside views and triggers. The same name and argument count
  // override the built-in version.
  registerScalar(db, "upper", 1, changeCase<true>, SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, cache);
  registerScalar(db, "lower", 1, changeCase<false>, SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, cache);
  QString error;
  // Functions registered above remain on the connection when this fails; Database closes the
  // connection on the error.
  if (!RegisterTreeTableFunctions(db, cache, &error))
    throw VekError(
        QStringLiteral("Registrazione delle funzioni del database non riuscita: %1").arg(error));
}
