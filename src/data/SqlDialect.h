#pragma once
// Statements are composed in the server dialect (T-SQL: dbo. functions,
// 'dd-mm-yyyy' date literals, bit columns compared with 'True'/'False',
// IsNull, "alias = expression" select items). SqlDialect turns a composed
// statement into the text the connected engine runs, right before it runs;
// no other code knows which engine is connected.
//
// SQL Server runs the text unchanged. For the embedded engine (SQLite):
//   dbo.NAME                          -> NAME
//   IsNull(                           -> ifnull(
//   'True' / 'False' (whole literal)  -> 1 / 0
//   'dd-mm-yyyy', 'dd/mm/yyyy', and XML-schema date-times at midnight
//   ('2020-12-31T00:00:00+01:00')     -> 'yyyy-mm-dd' (only valid dates)
//   N'text'                           -> 'text'
//   'a' + 'b' (a + beside a literal)  -> 'a' || 'b'
//   cast(x as varchar(n)|char(n))     -> substr(cast(x as TEXT), 1, n)
//   cast(x as int|bit|...)            -> cast(x as INTEGER)
//   cast(x as float|decimal(p,s)|...) -> cast(x as REAL)
//   cast(x as dateTime|date)          -> cast(x as TEXT)  (dates are ISO text)
//   select Alias = expression         -> select expression as Alias
// The rewrites work on tokens: nothing inside a string literal, a quoted
// name or a comment changes, except a literal that is as a whole a boolean
// word or a valid date.
#include <QString>

class SqlDialect {
 public:
  enum class Engine { SqlServer, Sqlite };

  explicit SqlDialect(Engine engine = Engine::Sqlite) : engine_(engine) {}
  Engine engine() const { return engine_; }

  QString translate(const QString &composedSql) const;

  // 'yyyy-mm-dd' for a literal value that is a valid day-first date or an
  // XML-schema date-time at midnight; an empty string otherwise.
  static QString isoDateOf(const QString &literalValue);

 private:
  Engine engine_;
};
