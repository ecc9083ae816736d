#pragma once
// Queries with named parameters (":COD_TIPO"): the values are bound by the
// database driver, never written into the statement text.
#include <QString>
#include <QVariantMap>
#include <functional>

class QSqlRecord;
class QVariant;
class SqlQuery;

// Runs the query's statement (through the dialect translator) with the
// parameters bound, and loads the rows into the query, as SqlQuery::open
// does. A parameter missing from the map is bound as null. VekError with
// the engine's message when it fails.
void OpenWithParams(SqlQuery &query, const QVariantMap &params);
// The same statement run the same way, its rows visited one by one as they
// come instead of loaded into the query (for rows read once): the columns
// and the row's values in column order.
void ForEachRowWithParams(
    const SqlQuery &query, const QVariantMap &params,
    const std::function<void(const QSqlRecord &columns, const QVariant *values)> &visit);

// The names of the parameters that occur in a statement, in order of first
// occurrence (":NAME" outside string literals; "::" is no parameter).
QStringList StatementParamNames(const QString &sql);
