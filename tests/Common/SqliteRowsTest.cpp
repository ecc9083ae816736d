/*
 * Reads the same SQL through Qt's SQLite driver and through SqliteRows on one shared connection,
 * and expects equal columns, values, bound parameters and error texts. The comparing helper runs
 * each statement twice per reader: once cell by cell, once into a MemTable. SqliteRows works on
 * the handle taken from the open QSqlDatabase, so the connection has to be open first and stay
 * open while rows are read.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

#include "Common/CellRow.h"
#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "Common/SqliteRows.h"
#include "Common/VekError.h"
#include "support/TestSupport.h"

namespace {

// Reads a statement both ways and expects the same columns (names, types)
// and the same values (type, nullness, value) row by row.
void expectSameAsQtSql(const QSqlDatabase &db, const QString &sql) {
  // Callers run this helper in loops, so the trace tells which statement a failure belongs to.
  SCOPED_TRACE(sql.toStdString());
  QSqlQuery qt(db);
  qt.setForwardOnly(true);
  // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
  ASSERT_TRUE(qt.exec(sql)) << qt.lastError().text().toStdString();
  SqliteRows rows(SqliteRows::handleOf(db), sql);
  const QSqlRecord expected = qt.record();
  const QSqlRecord &got = rows.record();
  // The loops below index both records by the same column number, so unequal counts must stop
  // here. Columns are compared before any row is fetched, which covers statements that give no
  // rows.
  ASSERT_EQ(got.count(), expected.count());
  for (int c = 0; c < expected.count(); ++c) {
    EXPECT_EQ(got.fieldName(c), expected.fieldName(c));
    EXPECT_EQ(got.field(c).metaType().id(), expected.field(c).metaType().id())
        << expected.fieldName(c).toStdString();
  }
  // next() fills one slot per column through the bare pointer, so the vector must have exactly the
  // record's width. The slots are reused from row to row.
  std::vector<QVariant> values(size_t(expected.count()));
  int row = 0;
  while (qt.next()) {
    ASSERT_TRUE(rows.next(values.data())) << "row " << row;
    for (int c = 0; c < expected.count(); ++c) {
      const QVariant want = qt.value(c);
      const QVariant &have = values[size_t(c)];
      // Types are compared apart from values because QVariant equality converts between numbers:
      // an int 1 equals a 64-bit 1.
      EXPECT_EQ(have.metaType().id(), want.metaType().id())
          << "row " << row << " " << expected.fieldName(c).toStdString();
      // A typed null QVariant holds a default value, so equality alone would not tell a null
      // integer from 0.
      EXPECT_EQ(have.isNull(), want.isNull()) << "row " << row;
      EXPECT_EQ(have, want) << "row " << row << " " << expected.fieldName(c).toStdString();
    }
    ++row;
  }
  // Qt has run out of rows here; SqliteRows must end at the same point, or extra rows would go
  // unnoticed.
  EXPECT_FALSE(rows.next(values.data()));

  // A memory table holds the same cells whichever way it reads the rows.
  MemTable fromSqlite, fromQt;
  // The first two readers are used up, so the tables are loaded from new ones. The lambda holds a
  // reference to this reader, writes one row into the cells and returns whether there was one.
  SqliteRows again(SqliteRows::handleOf(db), sql);
  fromSqlite.loadRows(again.record(), [&again](CellWriter &cells) { return again.next(cells); });
  QSqlQuery qtAgain(db);
  qtAgain.setForwardOnly(true);
  ASSERT_TRUE(qtAgain.exec(sql));
  fromQt.loadFromQuery(qtAgain);
  // The row count of the first pass is the yardstick for both tables, and it keeps the cell loops
  // below within range.
  ASSERT_EQ(fromSqlite.recordCount(), row);
  ASSERT_EQ(fromQt.recordCount(), row);
  ASSERT_EQ(fromSqlite.fieldCount(), fromQt.fieldCount());
  for (int r = 0; r < row; ++r)
    for (int f = 0; f < fromQt.fieldCount(); ++f) {
      const QVariant have = fromSqlite.recordValue(r, f), want = fromQt.recordValue(r, f);
      EXPECT_EQ(have.metaType().id(), want.metaType().id()) << "row " << r << " field " << f;
      EXPECT_EQ(have, want) << "row " << r << " field " << f;
    }
}

// Owns one named connection for the length of a test. Queries declared after it are destroyed
// before it, as C++ destroys locals in reverse order, so none is left when the destructor removes
// the connection.
struct Connection {
  // Qt registers connections by name for the whole process, so each object needs a name of its
  // own.
  QString name = vektest::uniqueConnectionName(QStringLiteral("sqliterows"));
  QSqlDatabase db;
  explicit Connection(const QString &file) {
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.open();
  }
  ~Connection() {
    db.close();
    // The member must let go of the connection before removeDatabase, which otherwise warns that
    // it is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
  }
};

}  // namespace

TEST(SqliteRows, ColumnsAndValuesAreThoseOfQtSql) {
  Connection c(QStringLiteral(":memory:"));
  QSqlQuery q(c.db);
  // The columns cover many declared types, and the last one, u, has none.
  ASSERT_TRUE(q.exec(QStringLiteral(
      "create table t (i integer, n int, r real, d double, num numeric(10,2), b boolean, "
      "bl blob, s text, v varchar(20), dt date, u)")));
  // SQLite lets a column hold values of other types, so the last row puts 'a' under integer and
  // 2.5 under int. The others bring the largest 64-bit integer, a blob containing a zero byte,
  // text beyond ASCII, a row of nulls, and an empty blob and text.
  ASSERT_TRUE(q.exec(QStringLiteral(
      "insert into t values (1, 9223372036854775807, 1.5, -0.25, 12.5, 1, x'00ff41', "
      "'Caffè € 😀', 'Pèrsico', '2026-12-18', 7), (null, null, null, null, null, null, null, "
      "null, null, null, null), (2, 3, 4, 5, 6, 0, x'', '', ' ', 20261218, 'testo'), "
      "('a', 2.5, 'x', 3, 'y', 'true', 'z', 4, 5.5, 6, x'01')")));
  // Expressions such as 1 + 1 or count(*) have no declared column type, and the last statement has
  // columns but no rows.
  for (const char *sql :
       {"select * from t", "select i, s as nome, u from t where i is null",
        "select 1 + 1, 'x' || 'y', null, 1.5, x'00ff', cast(3 as text), count(*) from t",
        "select i as \"Quoted\", upper(s) from t order by i", "select * from t where 0"})
    expectSameAsQtSql(c.db, QString::fromUtf8(sql));
}

// Named parameters bound as Qt SQL's driver binds them: every kind of
// value a page binds, a name the map lacks as null, names without regard
// to case.
TEST(SqliteRows, ParametersAreBoundAsQtSqlBindsThem) {
  Connection c(QStringLiteral(":memory:"));
  // typeof shows the type SQLite received: 42 bound as text would print the same as 42 bound as a
  // number. Some names occur twice yet have one value in the map.
  const QString sql = QStringLiteral(
      "select :TESTO as t, typeof(:TESTO) as tt, :INTERO as i, typeof(:INTERO) as ti, :REALE as r, "
      ":VERO as b, typeof(:VERO) as tb, :GIORNO as g, :NULLO as n, :MANCANTE as m, "
      ":Misto as x");
  const QVariantMap params{{QStringLiteral("TESTO"), QStringLiteral("Caffè € 'x'")},
                           {QStringLiteral("INTERO"), 42},
                           {QStringLiteral("REALE"), 1.125},
                           {QStringLiteral("VERO"), true},
                           {QStringLiteral("GIORNO"), QDate(2026, 12, 18)},
                           {QStringLiteral("NULLO"), QVariant()},
                           {QStringLiteral("MISTO"), 7LL}};
  QSqlQuery qt(c.db);
  ASSERT_TRUE(qt.prepare(sql));
  for (const QString &name : {"TESTO", "INTERO", "REALE", "VERO", "GIORNO", "NULLO", "MANCANTE"})
    qt.bindValue(QLatin1Char(':') + name, params.value(name));
  // Bound by the statement's spelling, while the map given to SqliteRows has the name in capitals.
  qt.bindValue(QStringLiteral(":Misto"), 7LL);
  ASSERT_TRUE(qt.exec()) << qt.lastError().text().toStdString();
  ASSERT_TRUE(qt.next());
  SqliteRows rows(SqliteRows::handleOf(c.db), sql, params);
  std::vector<QVariant> values(size_t(rows.record().count()));
  ASSERT_TRUE(rows.next(values.data()));
  for (int col = 0; col < rows.record().count(); ++col) {
    SCOPED_TRACE(rows.record().fieldName(col).toStdString());
    EXPECT_EQ(values[size_t(col)].isNull(), qt.value(col).isNull());
    EXPECT_EQ(values[size_t(col)].toString(), qt.value(col).toString());
  }
  // Column 1 is typeof(:TESTO), 3 is typeof(:INTERO) and 9 is :MANCANTE, which has no entry in the
  // map.
  EXPECT_EQ(values[1].toString(), QStringLiteral("text"));
  EXPECT_EQ(values[3].toString(), QStringLiteral("integer"));
  EXPECT_TRUE(values[9].isNull());
}

TEST(SqliteRows, EveryTableOfTheDemoArchiveReadsAsWithQtSql) {
  const QString file = vektest::binDir() + QStringLiteral("/rodavu.db");
  // SQLite creates a file that does not exist when opening it, so a missing archive has to be
  // caught before the connection is made.
  ASSERT_TRUE(QFile::exists(file));
  Connection c(file);
  QSqlQuery tables(c.db);
  ASSERT_TRUE(tables.exec(QStringLiteral(
      "select name from sqlite_master where type = 'table' and name not like 'sqlite%' "
      "order by name")));
  int count = 0;
  while (tables.next()) {
    expectSameAsQtSql(c.db, QStringLiteral("select * from \"%1\"").arg(tables.value(0).toString()));
    ++count;
  }
  // An archive with few or no tables would pass the loop without comparing much.
  EXPECT_GT(count, 50);
}

TEST(SqliteRows, ErrorsAreReportedAsQtSqlWordsThem) {
  Connection c(QStringLiteral(":memory:"));
  QSqlQuery qt(c.db);
  ASSERT_FALSE(qt.exec(QStringLiteral("select * from manca")));
  try {
    // The constructor itself throws for a bad statement; next() is not reached.
    SqliteRows rows(SqliteRows::handleOf(c.db), QStringLiteral("select * from manca"));
    FAIL() << "no error";
  } catch (const SqliteRows::Error &error) {
    EXPECT_EQ(error.text, qt.lastError().text());
  }
  // One text may hold only one statement.
  EXPECT_THROW(SqliteRows(SqliteRows::handleOf(c.db), QStringLiteral("select 1; select 2")),
               SqliteRows::Error);
  // A query on the connection names itself and the engine's message.
  SqlQuery query(QStringLiteral("qProva"), nullptr, c.name);
  query.setSql({QStringLiteral("select * from manca")});
  try {
    query.open();
    FAIL() << "no error";
  } catch (const VekError &error) {
    EXPECT_TRUE(error.message().startsWith(
        QStringLiteral("qProva: errore nella query: no such table: manca")))
        << error.what();
  }
  EXPECT_FALSE(query.isOpen());
}

TEST(SqliteRows, OnlyAnOpenSqliteConnectionHasAHandle) {
  EXPECT_EQ(SqliteRows::handleOf(QSqlDatabase()), nullptr);
  Connection c(QStringLiteral(":memory:"));
  EXPECT_NE(SqliteRows::handleOf(c.db), nullptr);
  // Closing frees SQLite's handle, so a pointer obtained earlier must not be used afterwards.
  c.db.close();
  EXPECT_EQ(SqliteRows::handleOf(c.db), nullptr);
}
