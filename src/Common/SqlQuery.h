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
#include "Common/VekError.h"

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

  // A long list read in parts: the statement's rows are those of the
  // statements of consecutive slices of keys, each slice's rows sorting
  // after the rows of the slices before it by the order field (so a grid
  // sorted by that field can show the first part while the rest is read).
  struct Parts {
    // The statement of the rows of some keys (the list's statement with a
    // condition on them).
    std::function<QStringList(const QStringList &keys)> statement;
    // Every key, in the order of the rows.
    QStringList keys;
    QString orderField;
  };
  // The next open() reads the list in parts: the first keys until a screen
  // of rows is read, the rest from the event loop (MemTable's loading in
  // parts). The list's own statement stays the one sql() holds, the one
  // the ".sql" file shows. Only the next open() uses the parts.
  void setPartsOfNextOpen(Parts parts) { nextParts_ = std::move(parts); }
  // The next open() runs the statement but reads its rows only after the
  // first screen: none at once, then `rowsPerTurn` rows per turn of the
  // event loop (a list the user does not see yet, beside the one he does).
  // Whatever needs the rows reads them at once, as with parts.
  void setReadLaterOfNextOpen(int rowsPerTurn = kRowsPerTurn) { readLater_ = rowsPerTurn; }
  static constexpr int kRowsPerTurn = 2000;

  // Rows of the first part: at least this many are read before open()
  // returns, when the list has them (a screen and some).
  static constexpr int kFirstPartRows = 200;
  void setFirstPartRows(int rows) { firstPartRows_ = rows; }
  // Runs a statement that returns no rows.
  void execSql();
  // The error of a statement of a query that failed, with the engine's
  // message: "<query>: errore nella query: <message>".
  static VekError QueryError(const QString &queryName, const QString &message);
  // Runs the statement and hands each row to visit as the engine gives it,
  // without loading the rows (for code lists read once into an index).
  void forEachRow(const std::function<void(const QSqlQuery &row)> &visit);

 private:
  QSqlQuery run(const QString &statement);
  // Reads a statement's rows: the first (loadRows) or a later part.
  void read(const QString &statement, bool first);
  void openInParts(const Parts &parts);
  void openReadingLater(int rowsPerTurn);

  QString connectionName_;
  QStringList sql_;
  Parts nextParts_;
  int readLater_ = 0;
  int firstPartRows_ = kFirstPartRows;
};
