// The embedded engine runs what the server dialect composes: a table of
// composed statements and the text SQLite gets.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "data/SqlDialect.h"
#include "support/TestSupport.h"

namespace {

// One row of the table: a composed statement and the exact text expected for SQLite. Both tests
// below run once per row, the second reading only the composed text. Rows whose two texts are
// equal show what must pass through untouched, such as "select IsNull from t", where no
// parenthesis follows the name.
struct Case {
  const char *composed;
  const char *sqlite;
};

class SqlDialectCases : public ::testing::TestWithParam<Case> {};

// The whole text is compared, so spacing and letter case count too: "ISNULL (a, b)" must become
// "ifnull (a, b)" with its blank, and "Cast" keeps its capital. Comparing as std::string makes a
// failure print both texts readably.
TEST_P(SqlDialectCases, TranslatesForSqlite) {
  const SqlDialect dialect(SqlDialect::Engine::Sqlite);
  EXPECT_EQ(dialect.translate(QString::fromUtf8(GetParam().composed)).toStdString(),
            GetParam().sqlite);
}

// For the server engine translate() must hand the text back character for character, including the
// rows that the SQLite engine rewrites.
TEST_P(SqlDialectCases, LeavesServerTextUnchanged) {
  const SqlDialect dialect(SqlDialect::Engine::SqlServer);
  const QString composed = QString::fromUtf8(GetParam().composed);
  EXPECT_EQ(dialect.translate(composed), composed);
}

// Dates become year-month-day because SQLite compares them as texts, and only that form sorts by
// date. A midnight time is dropped, while 10:30 stays; an impossible day such as '31-02-2020' is
// left as it was. Casts to varchar(n) gain a substr, since a cast to TEXT in SQLite does not
// shorten the value. An "alias =" is moved behind its expression only at the start of a select
// item, so "z = 1" in a where clause remains a comparison.
INSTANTIATE_TEST_SUITE_P(
    Statements, SqlDialectCases,
    ::testing::Values(
        // functions of the database
        Case{"PV.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(5))",
             "PV.ID_PV in (select ID_PV from GET_LISTA_PV_PADRE(5))"},
        Case{"dbo.GET_TIPI_PR(pr.COD_PRODOTTO) as Tipologia, [dbo].X(1)",
             "GET_TIPI_PR(pr.COD_PRODOTTO) as Tipologia, X(1)"},
        Case{"select 'dbo.X', \"dbo\".Y from t", "select 'dbo.X', \"dbo\".Y from t"},
        Case{"IsNull(L.DET_ANA, 0) as DET_ANA, ISNULL (a, b)",
             "ifnull(L.DET_ANA, 0) as DET_ANA, ifnull (a, b)"},
        Case{"select IsNull from t", "select IsNull from t"},
        // bit columns compared with texts
        Case{"coalesce(pr.SCORTE, 'False') = 'True'", "coalesce(pr.SCORTE, 0) = 1"},
        Case{"x = 'true' or y = 'FALSE'", "x = 1 or y = 0"},
        Case{"NOTE = 'True story' or NOTE = 'it''s True'",
             "NOTE = 'True story' or NOTE = 'it''s True'"},
        // dates
        Case{"pr.DATA_REG >= '31-12-2020' and pr.DATA_REG <= '01/02/2021'",
             "pr.DATA_REG >= '2020-12-31' and pr.DATA_REG <= '2021-02-01'"},
        Case{"d >= '2020-12-31T00:00:00+01:00' and e = '2021-01-05T00:00:00.000Z'",
             "d >= '2020-12-31' and e = '2021-01-05'"},
        Case{"d = '2021-01-05T00:00:00'", "d = '2021-01-05'"},
        Case{"d = '2021-01-05T10:30:00+01:00'", "d = '2021-01-05T10:30:00+01:00'"},
        Case{"d = '31-02-2020' or d = '12-31-2020' or d = '31-12-20'",
             "d = '31-02-2020' or d = '12-31-2020' or d = '31-12-20'"},
        Case{"d = '31-12/2020' or n = 'dal 31-12-2020'",
             "d = '31-12/2020' or n = 'dal 31-12-2020'"},
        Case{"d = '29-02-2024'", "d = '2024-02-29'"},
        // quotes inside literals and comments are never touched
        Case{"a = 'IsNull(x) dbo.y ''True'' + '  /* dbo.x */ -- IsNull(",
             "a = 'IsNull(x) dbo.y ''True'' + '  /* dbo.x */ -- IsNull("},
        Case{"x = N'L''acqua'", "x = 'L''acqua'"},
        // text concatenation
        Case{"'(*) Informazioni fornite dall' + '''' + 'Azienda'",
             "'(*) Informazioni fornite dall' || '''' || 'Azienda'"},
        Case{"a + 1, 'x' + b", "a + 1, 'x' || b"},
        // casts
        Case{",Cast('Mele' as varchar(100)) as NOME_COLTURA",
             ",substr(Cast('Mele' as TEXT), 1, 100) as NOME_COLTURA"},
        Case{"cast(0 as int) as CARENZA, cast(0 as Bit) as B, cast(0 as float) as LMR",
             "cast(0 as INTEGER) as CARENZA, cast(0 as INTEGER) as B, cast(0 as REAL) as LMR"},
        Case{"cast(null as dateTime) as S, cast('' as char(1)) as TIPO_IMP",
             "cast(null as TEXT) as S, substr(cast('' as TEXT), 1, 1) as TIPO_IMP"},
        Case{"IsNull(L.DET_ANA2, Cast(0 as Bit)) as DET_ANA2",
             "ifnull(L.DET_ANA2, Cast(0 as INTEGER)) as DET_ANA2"},
        Case{"cast(x as decimal(10, 2)), cast(cast(y as int) as varchar(5))",
             "cast(x as REAL), substr(cast(cast(y as INTEGER) as TEXT), 1, 5)"},
        Case{"cast(x as mytype)", "cast(x as mytype)"},
        // "alias = expression" select items
        Case{"select distinct pa.CODICE, Bio =\nCASE\nWHEN pa.BIOLOGICO = 1 THEN 'Si'\nELSE "
             "''\nEND\n"
             ", RevisioneEu = CASE WHEN a = 1 THEN 2 ELSE 0 END from PRINCIPI_ATTIVI pa",
             "select distinct pa.CODICE, CASE\nWHEN pa.BIOLOGICO = 1 THEN 'Si'\nELSE ''\nEND as "
             "Bio\n"
             ", CASE WHEN a = 1 THEN 2 ELSE 0 END as RevisioneEu from PRINCIPI_ATTIVI pa"},
        Case{"select Uso = CASE WHEN coalesce(pa.SCORTE, 'False') = 'True' then 1 END from t "
             "where x = (select max(y) from u where z = 1)",
             "select CASE WHEN coalesce(pa.SCORTE, 0) = 1 then 1 END as Uso from t "
             "where x = (select max(y) from u where z = 1)"},
        Case{"select a from t where exists (select N = count(*) from u) and b = 1",
             "select a from t where exists (select count(*) as N from u) and b = 1"},
        Case{"select a.b = 1 from t", "select a.b = 1 from t"},
        Case{"select X = cast(a as varchar(5)), b from t",
             "select substr(cast(a as TEXT), 1, 5) as X, b from t"},
        Case{"select a from t union all select B = 1 from u",
             "select a from t union all select 1 as B from u"}));

// Translated statements actually run on SQLite with the expected values.
TEST(SqlDialect, TranslatedStatementsRunOnSqlite) {
  // The name is kept outside the block because removeDatabase needs it after the connection
  // objects are gone.
  const QString name = vektest::uniqueConnectionName(QStringLiteral("dialect"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // The database is empty and lives in memory; the statement below selects from no table, so no
    // schema is needed.
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    // Built without naming an engine, so the test also relies on the default one translating for
    // SQLite.
    const SqlDialect dialect;
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(dialect.translate(
        QStringLiteral("select Extra = case when 1 = 1 then 'dall' + '''' + 'Azienda' else '' end, "
                       "IsNull(null, Cast('abcdef' as varchar(3))) as T, "
                       "Flag = case when coalesce(null, 'True') = 'True' then 1 else 0 end, "
                       "case when '2020-12-31' >= '31-12-2020' then 1 else 0 end as SameDay"))))
        << q.lastError().text().toStdString();
    // The values below can be read only once the query stands on its single row.
    ASSERT_TRUE(q.next());
    // Had the + signs stayed, SQLite would have added the texts as numbers instead of joining
    // them.
    EXPECT_EQ(q.value(QStringLiteral("Extra")).toString(), QStringLiteral("dall'Azienda"));
    // The first argument is null, so ifnull falls back to the cast, and substr(..., 1, 3) cuts
    // 'abcdef' to 'abc'.
    EXPECT_EQ(q.value(QStringLiteral("T")).toString(), QStringLiteral("abc"));
    // Both 'True' texts become 1, so the condition reads coalesce(null, 1) = 1 and holds.
    EXPECT_EQ(q.value(QStringLiteral("Flag")).toInt(), 1);
    // '31-12-2020' is rewritten to '2020-12-31', which makes the two sides equal. Compared as
    // written, '2020-12-31' would be the smaller text, because '2' sorts before '3', and the
    // result would be 0.
    EXPECT_EQ(q.value(QStringLiteral("SameDay")).toInt(), 1);
  }
  // Runs after the block has destroyed the query and the connection handle; Qt warns that the
  // connection is still in use if either is alive here.
  QSqlDatabase::removeDatabase(name);
}

}  // namespace
