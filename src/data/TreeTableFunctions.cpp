/*
 * Exposes recursive walks up and down the trees of two tables as SQLite table-valued functions.
 * RegisterTreeTableFunctions registers one module per entry of kWalks; the modules share the
 * callbacks and the statement cache and differ only in the TreeWalk their ModuleData points to. In
 * a query, bestIndex asks SQLite to pass the hidden argument, filter runs the whole walk into the
 * cursor's vector, and next, eof and column step through that vector. The cached statements must
 * be finalized before the connection closes, which is why disconnect clears the cache.
 */
#include "data/TreeTableFunctions.h"

#include <QString>
#include <vector>

#include "data/SqliteStatementCache.h"

namespace {

struct TreeWalk {
  const char *name;
  const char *schema;  // the result column and the hidden argument
  const char *sql;     // ?1: the starting id
};

// "union" instead of "union all" drops ids already found, which is what ends the recursion on a
// cycle. The cast makes a text argument '5' the integer 5, so that it counts as the same id as a
// stored 5. If 5 has parent 2 and 2 has parent 0, the upward walk from 5 gives 5 and 2.
const TreeWalk kWalks[] = {
    {"GET_LISTA_PV_PADRE", "CREATE TABLE x(ID_PV INTEGER, ID HIDDEN)",
     "with recursive up(ID) as (select cast(?1 as integer) union "
     "select p.ID_PADRE from PRODOTTI_VEGETALI p join up on p.ID_PV = up.ID "
     "where p.ID_PADRE is not null and p.ID_PADRE <> 0) select ID from up"},
    {"GET_LISTA_PV_FIGLI", "CREATE TABLE x(ID_PV INTEGER, ID HIDDEN)",
     "with recursive down(ID) as (select cast(?1 as integer) union "
     "select p.ID_PV from PRODOTTI_VEGETALI p join down on p.ID_PADRE = down.ID) "
     "select ID from down"},
    {"GET_LISTA_FERT_FIGLI", "CREATE TABLE x(ID_FERT_CLASSIFICAZIONE INTEGER, ID HIDDEN)",
     "with recursive down(ID) as (select cast(?1 as integer) union "
     "select c.ID_FERT_CLASSIFICAZIONE from FERT_CLASSIFICAZIONE c join down "
     "on c.ID_PADRE = down.ID) select ID from down"},
    {"GET_LISTA_FERT_FIGLI_2", "CREATE TABLE x(ID_FERT_CLASSIFICAZIONE INTEGER, ID HIDDEN)",
     "with recursive down(ID) as (select cast(?1 as integer) union "
     "select c.ID_FERT_CLASSIFICAZIONE from FERT_CLASSIFICAZIONE c join down "
     "on c.ID_PADRE2 = down.ID) select ID from down"},
};

// The positions follow the column order in TreeWalk::schema; a schema with another order would
// break bestIndex and column.
enum Column { kResult = 0, kArgument = 1 };

// What a module was registered with; freed by SQLite when the module goes.
struct ModuleData {
  const TreeWalk *walk;
  std::shared_ptr<SqliteStatementCache> cache;
};

// base must stay the first member, because SQLite hands back only the sqlite3_vtab pointer and the
// callbacks cast it to Table. module is borrowed: destroyModuleData frees it, not disconnect.
struct Table {
  sqlite3_vtab base{};
  ModuleData *module;
};

// The same layout rule as for Table holds here. ids is the complete result of the last filter
// call, at the position in it, and argument the given id, returned for the hidden column.
struct Cursor {
  sqlite3_vtab_cursor base{};
  std::vector<sqlite3_int64> ids;
  size_t at = 0;
  sqlite3_int64 argument = 0;
};

int connect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **vtab, char **) {
  auto *module = static_cast<ModuleData *>(aux);
  const int rc = sqlite3_declare_vtab(db, module->walk->schema);
  if (rc != SQLITE_OK) return rc;
  // Lets views and triggers use the functions even when the trusted_schema setting is off.
  sqlite3_vtab_config(db, SQLITE_VTAB_INNOCUOUS);
  auto *table = new Table;
  table->module = module;
  *vtab = &table->base;
  return SQLITE_OK;
}

int disconnect(sqlite3_vtab *vtab) {
  auto *table = reinterpret_cast<Table *>(vtab);
  // Runs on close before SQLite checks for open statements.
  table->module->cache->finalizeAll();
  delete table;
  return SQLITE_OK;
}

// SQLite presents the call GET_LISTA_PV_PADRE(5) as an equality on the hidden column, so the plan
// depends on finding a usable one among the constraints.
int bestIndex(sqlite3_vtab *, sqlite3_index_info *info) {
  bool argumentUnusable = false;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto &c = info->aConstraint[i];
    if (c.iColumn != kArgument || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
    if (!c.usable) {
      argumentUnusable = true;
      continue;
    }
    // argvIndex 1 makes the value arrive as argv[0] in filter, and omit tells SQLite that it need
    // not check the equality again. idxNum 1 is the mark by which filter knows that the argument
    // is there.
    info->aConstraintUsage[i].argvIndex = 1;
    info->aConstraintUsage[i].omit = 1;
    info->idxNum = 1;
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
  }
  // Without its argument the function has no rows; a plan that supplies
  // the argument later must be preferred.
  if (argumentUnusable) return SQLITE_CONSTRAINT;
  // Reached when no equality on the argument exists, as in the probe statement below. The plan is
  // accepted but gives no rows, and its cost of 1e12 against 10 keeps the planner away from it.
  info->idxNum = 0;
  info->estimatedCost = 1e12;
  return SQLITE_OK;
}

int open(sqlite3_vtab *, sqlite3_vtab_cursor **cursor) {
  *cursor = &(new Cursor)->base;
  return SQLITE_OK;
}

int close(sqlite3_vtab_cursor *cursor) {
  delete reinterpret_cast<Cursor *>(cursor);
  return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *base, int idxNum, const char *, int argc, sqlite3_value **argv) {
  auto *cursor = reinterpret_cast<Cursor *>(base);
  auto *table = reinterpret_cast<Table *>(base->pVtab);
  // SQLite may call filter repeatedly on one cursor, for example once per outer row of a join, so
  // the previous result must go first.
  cursor->ids.clear();
  cursor->at = 0;
  // A missing or null argument is an empty result and not an error: ids is empty, so eof is true
  // at once.
  if (idxNum != 1 || argc < 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) return SQLITE_OK;
  cursor->argument = sqlite3_value_int64(argv[0]);

  SqliteStatementCache &cache = *table->module->cache;
  sqlite3_stmt *stmt = cache.statement(table->module->walk->sql);
  if (!stmt) {
    // zErrMsg must come from SQLite's allocator, since SQLite frees it; an earlier message is
    // released before it is replaced.
    sqlite3_free(table->base.zErrMsg);
    table->base.zErrMsg = sqlite3_mprintf("%s: %s", table->module->walk->name,
                                          cache.lastError().toUtf8().constData());
    return SQLITE_ERROR;
  }
  StatementUse use(stmt);
  sqlite3_bind_value(stmt, 1, argv[0]);
  int rc;
  // The walk is read to its end here, so the cursor steps through its own copy and does not need
  // the shared statement once filter has returned.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    cursor->ids.push_back(sqlite3_column_int64(stmt, 0));
  if (rc != SQLITE_DONE) {
    sqlite3_free(table->base.zErrMsg);
    table->base.zErrMsg =
        sqlite3_mprintf("%s: %s", table->module->walk->name, sqlite3_errmsg(cache.db()));
    return rc;
  }
  return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *base) {
  ++reinterpret_cast<Cursor *>(base)->at;
  return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *base) {
  const auto *cursor = reinterpret_cast<Cursor *>(base);
  return cursor->at >= cursor->ids.size();
}

int column(sqlite3_vtab_cursor *base, sqlite3_context *ctx, int column) {
  const auto *cursor = reinterpret_cast<Cursor *>(base);
  sqlite3_result_int64(ctx, column == kResult ? cursor->ids[cursor->at] : cursor->argument);
  return SQLITE_OK;
}

// The position in the result serves as row id; it identifies a row only within one filter call.
int rowid(sqlite3_vtab_cursor *base, sqlite3_int64 *id) {
  *id = static_cast<sqlite3_int64>(reinterpret_cast<Cursor *>(base)->at);
  return SQLITE_OK;
}

sqlite3_module makeModule() {
  sqlite3_module m{};
  m.iVersion = 0;
  m.xCreate = nullptr;  // eponymous only: no CREATE VIRTUAL TABLE
  m.xConnect = connect;
  m.xBestIndex = bestIndex;
  m.xDisconnect = disconnect;
  m.xDestroy = disconnect;
  m.xOpen = open;
  m.xClose = close;
  m.xFilter = filter;
  m.xNext = next;
  m.xEof = eof;
  m.xColumn = column;
  m.xRowid = rowid;
  return m;
}

void destroyModuleData(void *data) {
  delete static_cast<ModuleData *>(data);
}

}  // namespace

bool RegisterTreeTableFunctions(sqlite3 *db, const std::shared_ptr<SqliteStatementCache> &cache,
                                QString *error) {
  // SQLite keeps the pointer to the module structure, so it must outlive the connection; the same
  // goes for the entries of kWalks that ModuleData points to.
  static const sqlite3_module module = makeModule();
  for (const TreeWalk &walk : kWalks) {
    // SQLite frees the data through destroyModuleData, also on failure.
    const int rc = sqlite3_create_module_v2(db, walk.name, &module, new ModuleData{&walk, cache},
                                            destroyModuleData);
    // The first failure ends the loop; modules registered before it stay registered on the
    // connection.
    if (rc != SQLITE_OK) {
      if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
      return false;
    }
  }
  // Connect one of the tables now, so that its disconnect finalizes the
  // cached statements when the connection closes even if no table
  // function was ever used.
  sqlite3_stmt *probe = nullptr;
  // Preparing is enough to connect the table. The statement is never stepped, so no walk runs.
  const int rc =
      sqlite3_prepare_v2(db, "select ID_PV from GET_LISTA_PV_PADRE where 0", -1, &probe, nullptr);
  // After a failed prepare probe is null and finalize does nothing, so the message read below is
  // still that of the prepare.
  sqlite3_finalize(probe);
  if (rc != SQLITE_OK) {
    if (error) *error = QString::fromUtf8(sqlite3_errmsg(db));
    return false;
  }
  return true;
}
