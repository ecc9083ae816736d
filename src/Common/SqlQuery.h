#pragma once
// A named database query whose result lives in memory: the `q...` datasets.
//
// The statement is text in the server dialect, kept as lines (sql()), so the
// pages can keep a base statement and append conditions line by line, and
// the diagnostic ".sql" file shows exactly what was composed. open() passes
// the text through the installed translator (the engine dialect adapter;
// identity until one is installed), runs it on the named connection and
// loads the rows into the table this class is (a MemTable), so grids and
// reports read the result like any memory table.
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

#include "Common/MemTable.h"

class SqlQuery : public MemTable {
  Q_OBJECT
 public:
  // Turns a composed statement into the text the connected engine runs.
  using Translator = std::function<QString(const QString &sql, const QSqlDatabase &db)>;

  explicit SqlQuery(const QString &name = QString(), QObject *parent = nullptr,
                    const QString &connectionName = defaultConnectionName());

  // The connection used when none is named: "dbMain" unless changed.
  static QString defaultConnectionName();
  static void setDefaultConnectionName(const QString &name);
  // Installs the dialect translator for every query (empty = identity).
  static void setTranslator(Translator translator);
  static QString translate(const QString &sql, const QSqlDatabase &db);

  QString connectionName() const { return connectionName_; }
  void setConnectionName(const QString &name) { connectionName_ = name; }
  QSqlDatabase database() const;

  QStringList &sql() { return sql_; }
  const QStringList &sql() const { return sql_; }
  void setSql(const QStringList &lines) { sql_ = lines; }
  void setSqlText(const QString &text);
  // The statement as one text, lines joined with line breaks.
  QString sqlText() const { return sql_.join(QLatin1Char('\n')); }

  // Runs the statement and loads its rows (the previous rows are dropped);
  // VekError with the engine's message when it fails. A table already open
  // is closed first.
  void open() override;
  // Runs a statement that returns no rows.
  void execSql();
  // Runs the statement and hands each row to visit as the engine gives it,
  // without loading the rows (for code lists read once into an index).
  void forEachRow(const std::function<void(const QSqlQuery &row)> &visit);

 private:
  QSqlQuery run();

  QString connectionName_;
  QStringList sql_;
};
