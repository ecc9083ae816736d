// The database functions on the embedded engine, called as the composed
// statements call them (through the dialect), on a small fixture.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "Common/VekError.h"
#include "data/DatabaseFunctions.h"
#include "data/SqlDialect.h"
#include "support/TestSupport.h"

namespace {

const char *const kFixture[] = {
    "create table PRODOTTI_VEGETALI (ID_PV integer primary key, ID_PADRE integer)",
    // 1 > 2 > {3 > 6, 4}; 5 has the parent 0 (top); 20 and 21 form a cycle
    "insert into PRODOTTI_VEGETALI values (1, null), (2, 1), (3, 2), (4, 2), (5, 0), (6, 3), "
    "(20, 21), (21, 20)",
    "create table FERT_CLASSIFICAZIONE (ID_FERT_CLASSIFICAZIONE integer primary key, "
    "ID_PADRE integer, ID_PADRE2 integer)",
    // Normativa: 10 > 11 > 12.  Operativa: 10 > 12 > 13.
    "insert into FERT_CLASSIFICAZIONE values (10, null, null), (11, 10, null), (12, 11, 10), "
    "(13, null, 12)",
    "create table TIPOLOGIE (COD_TIPO text collate nocase primary key, DECODIFICA text)",
    "insert into TIPOLOGIE values ('0001', 'Insetticida'), ('0002', 'Acaricida '), "
    "('0003', 'Fungicida')",
    "create table TIPI_PER_PR (COD_PRODOTTO text collate nocase, COD_TIPO text collate nocase)",
    "insert into TIPI_PER_PR values ('PR1', '0001'), ('PR1', '0002'), ('PR2', '0003')",
    "create table TIPI_PER_PA (COD_PA text collate nocase, COD_TIPO text collate nocase)",
    "insert into TIPI_PER_PA values ('SA1', '0003'), ('SA1', '0001')",
    "create table GRUPPICHIMICI (COD_GRUPPOCHIMICO text collate nocase primary key, "
    "DECODIFICA text)",
    "insert into GRUPPICHIMICI values ('G1', 'Triazoli'), ('G2', 'Ditiocarbammati')",
    "create table GRUPPICHIMICI_PER_PA (COD_PA text collate nocase, "
    "COD_GRUPPOCHIMICO text collate nocase)",
    "insert into GRUPPICHIMICI_PER_PA values ('SA1', 'G1'), ('SA1', 'G2'), ('SA2', 'G1')",
    "create table IMPIEGHI_PA (CODICE_PA text collate nocase, ID_PV integer, IMPIEGO boolean, "
    "REVOCATO boolean)",
    "insert into IMPIEGHI_PA values ('SA1', 2, 1, 0), ('SA2', 3, 1, 1), ('SA3', 4, 0, 0), "
    "('SA4', 4, 1, null)",
};

class DatabaseFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = vektest::uniqueConnectionName(QStringLiteral("functions"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    RegisterDatabaseFunctions(db);
    QSqlQuery q(db);
    for (const char *sql : kFixture)
      ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
  }
  void TearDown() override {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }

  // The values of the first column of a composed statement.
  QVariantList column(const QString &composed) {
    QSqlQuery q(QSqlDatabase::database(name_, false));
    const QString sql = SqlDialect(SqlDialect::Engine::Sqlite).translate(composed);
    if (!q.exec(sql)) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return {};
    }
    QVariantList values;
    while (q.next()) values.append(q.value(0));
    return values;
  }
  QVariant scalar(const QString &composed) {
    const QVariantList values = column(composed);
    return values.isEmpty() ? QVariant(QStringLiteral("<no row>")) : values.first();
  }
  QList<int> ids(const QString &composed) {
    QList<int> out;
    for (const QVariant &v : column(composed)) out.append(v.toInt());
    return out;
  }

  QString name_;
};

TEST_F(DatabaseFunctions, PlantProductAncestorsAndDescendants) {
  struct Case {
    const char *composed;
    QList<int> expected;
  };
  const Case cases[] = {
      {"select ID_PV from PRODOTTI_VEGETALI where ID_PV in "
       "(select ID_PV from dbo.GET_LISTA_PV_PADRE(6)) order by ID_PV",
       {1, 2, 3, 6}},
      {"select ID_PV from dbo.GET_LISTA_PV_PADRE(6)", {6, 3, 2, 1}},
      {"select ID_PV from dbo.GET_LISTA_PV_PADRE(1)", {1}},
      {"select ID_PV from dbo.GET_LISTA_PV_PADRE(5)", {5}},
      {"select ID_PV from dbo.GET_LISTA_PV_PADRE(99)", {99}},
      {"select ID_PV from dbo.GET_LISTA_PV_PADRE(20) order by 1", {20, 21}},
      {"select ID_PV from dbo.GET_LISTA_PV_FIGLI(2) order by 1", {2, 3, 4, 6}},
      {"select ID_PV from dbo.GET_LISTA_PV_FIGLI(6)", {6}},
      {"select ID_PV from dbo.GET_LISTA_PV_FIGLI(null)", {}},
      // the argument taken from each row of an outer query
      {"select (select count(*) from dbo.GET_LISTA_PV_FIGLI(p.ID_PV)) from PRODOTTI_VEGETALI p "
       "where p.ID_PV <= 6 order by p.ID_PV",
       {5, 4, 2, 1, 1, 1}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ids(QString::fromUtf8(c.composed)), c.expected) << c.composed;
}

TEST_F(DatabaseFunctions, FertiliserHierarchies) {
  EXPECT_EQ(ids("select ID_FERT_CLASSIFICAZIONE from dbo.GET_LISTA_FERT_FIGLI(10) order by 1"),
            (QList<int>{10, 11, 12}));
  EXPECT_EQ(ids("select ID_FERT_CLASSIFICAZIONE from dbo.GET_LISTA_FERT_FIGLI_2(10) order by 1"),
            (QList<int>{10, 12, 13}));
  EXPECT_EQ(ids("select ID_FERT_CLASSIFICAZIONE from FERT_CLASSIFICAZIONE where "
                "ID_FERT_CLASSIFICAZIONE in (select ID_FERT_CLASSIFICAZIONE from "
                "dbo.GET_LISTA_FERT_FIGLI_2(12)) order by 1"),
            (QList<int>{12, 13}));
}

TEST_F(DatabaseFunctions, TypeAndGroupTexts) {
  EXPECT_EQ(scalar("select dbo.GET_TIPI_PR('PR1')"), QVariant("Acaricida, Insetticida"));
  EXPECT_EQ(scalar("select dbo.GET_TIPI_PR('pr2')"), QVariant("Fungicida"));
  EXPECT_TRUE(scalar("select dbo.GET_TIPI_PR('PR9')").isNull());
  EXPECT_TRUE(scalar("select dbo.GET_TIPI_PR(null)").isNull());
  EXPECT_EQ(scalar("select dbo.GET_TIPI_PA('SA1')"), QVariant("Fungicida, Insetticida"));
  EXPECT_TRUE(scalar("select dbo.GET_TIPI_PA('SA2')").isNull());
  EXPECT_EQ(scalar("select dbo.GET_GRUPPICHIMICI_PA('SA1')"),
            QVariant("Ditiocarbammati, Triazoli"));
  EXPECT_EQ(scalar("select dbo.GET_GRUPPICHIMICI_PA('SA2')"), QVariant("Triazoli"));
}

// Results kept between calls follow changes of the tables.
TEST_F(DatabaseFunctions, TextsFollowChanges) {
  EXPECT_EQ(scalar("select dbo.GET_TIPI_PR('PR2')"), QVariant("Fungicida"));
  QSqlQuery q(QSqlDatabase::database(name_, false));
  ASSERT_TRUE(q.exec("insert into TIPI_PER_PR values ('PR2', '0002')"));
  EXPECT_EQ(scalar("select dbo.GET_TIPI_PR('PR2')"), QVariant("Acaricida, Fungicida"));
  ASSERT_TRUE(q.exec("update TIPOLOGIE set DECODIFICA = 'Battericida' where COD_TIPO = '0003'"));
  EXPECT_EQ(scalar("select dbo.GET_TIPI_PR('PR2')"), QVariant("Acaricida, Battericida"));
}

TEST_F(DatabaseFunctions, AuthorisedUseOnPlantProductOrAbove) {
  struct Case {
    const char *code;
    int idPv;
    int expected;
  };
  const Case cases[] = {
      {"SA1", 2, 1}, {"SA1", 6, 1},  // use on 2 covers 2 and what lies below it
      {"SA1", 1, 0},                 // ... but not the group above
      {"SA2", 3, 0},                 // revoked
      {"SA3", 4, 0},                 // not a use (IMPIEGO 0)
      {"SA4", 4, 1},                 // REVOCATO null: not revoked
      {"SA9", 4, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(scalar(QStringLiteral("select dbo.IMPIEGO_PA_NEW('%1', %2)").arg(c.code).arg(c.idPv)),
              QVariant(c.expected))
        << c.code << " " << c.idPv;
}

TEST_F(DatabaseFunctions, UpperAndLowerKnowAccentedLetters) {
  EXPECT_EQ(scalar("select upper('perché più')"), QVariant(QStringLiteral("PERCHÉ PIÙ")));
  EXPECT_EQ(scalar("select lower('ÀÈ')"), QVariant(QStringLiteral("àè")));
  EXPECT_TRUE(scalar("select upper(null)").isNull());
}

TEST_F(DatabaseFunctions, MissingTableIsReportedWithTheFunctionName) {
  QSqlQuery q(QSqlDatabase::database(name_, false));
  ASSERT_TRUE(q.exec("drop table TIPI_PER_PR"));
  EXPECT_FALSE(q.exec("select GET_TIPI_PR('PR1')"));
  EXPECT_TRUE(q.lastError().text().contains("GET_TIPI_PR")) << q.lastError().text().toStdString();
}

// Cached statements of the functions must not keep the connection from
// closing.
TEST_F(DatabaseFunctions, ConnectionClosesAfterUse) {
  scalar("select dbo.GET_TIPI_PR('PR1'), dbo.IMPIEGO_PA_NEW('SA1', 6)");
  ids("select ID_PV from dbo.GET_LISTA_PV_PADRE(6)");
  QSqlDatabase db = QSqlDatabase::database(name_, false);
  db.close();
  EXPECT_FALSE(db.isOpen());
  EXPECT_EQ(db.lastError().type(), QSqlError::NoError) << db.lastError().text().toStdString();
}

TEST(DatabaseFunctionsHandle, RefusesAClosedOrForeignConnection) {
  const QString name = vektest::uniqueConnectionName(QStringLiteral("closed"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    EXPECT_THROW(RegisterDatabaseFunctions(db), VekError);
  }
  QSqlDatabase::removeDatabase(name);
}

}  // namespace

// The functions read the tables and columns of the archive's schema.
TEST(DatabaseFunctionsSchema, AgreeWithTheArchiveSchema) {
  QFile schema(vektest::sourceDir() + QStringLiteral("/db/schema.sql"));
  ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
  const QString name = vektest::uniqueConnectionName(QStringLiteral("schema"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    RegisterDatabaseFunctions(db);
    ASSERT_EQ(
        sqlite3_exec(SqliteHandle(db), schema.readAll().constData(), nullptr, nullptr, nullptr),
        SQLITE_OK);
    const SqlDialect dialect;
    QSqlQuery q(db);
    for (const char *sql :
         {"select dbo.GET_TIPI_PR('x'), dbo.GET_TIPI_PA('x'), dbo.GET_GRUPPICHIMICI_PA('x'), "
          "dbo.IMPIEGO_PA_NEW('x', 1)",
          "select ID_PV from dbo.GET_LISTA_PV_PADRE(1)",
          "select ID_PV from dbo.GET_LISTA_PV_FIGLI(1)",
          "select ID_FERT_CLASSIFICAZIONE from dbo.GET_LISTA_FERT_FIGLI(1)",
          "select ID_FERT_CLASSIFICAZIONE from dbo.GET_LISTA_FERT_FIGLI_2(1)"})
      EXPECT_TRUE(q.exec(dialect.translate(QString::fromUtf8(sql))))
          << sql << ": " << q.lastError().text().toStdString();
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}
