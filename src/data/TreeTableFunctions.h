#pragma once
// The table functions of the archive on the embedded engine, as eponymous
// virtual tables with one hidden argument column, so that
//   ID_PV in (select ID_PV from GET_LISTA_PV_PADRE(5))
// runs as written (after the dialect has dropped "dbo."):
//   GET_LISTA_PV_PADRE(id)      ID_PV: the plant product and those above it
//   GET_LISTA_PV_FIGLI(id)      ID_PV: the plant product and those below it
//   GET_LISTA_FERT_FIGLI(id)    ID_FERT_CLASSIFICAZIONE: the classification
//                               and those below it, "Normativa" (ID_PADRE)
//   GET_LISTA_FERT_FIGLI_2(id)  the same in the "Operativa" tree (ID_PADRE2)
// Each walk is one recursive query, so a cycle in the data cannot loop; the
// given id is always the first row, the others follow level by level. A
// parent that is null or 0 ends the walk upwards.
#include <sqlite3.h>

#include <QString>
#include <memory>

class SqliteStatementCache;

// Registers the four functions; false with the engine's message in *error.
bool RegisterTreeTableFunctions(sqlite3 *db, const std::shared_ptr<SqliteStatementCache> &cache,
                                QString *error);
