// Opening the archive: the embedded file read-only with the database
// functions, the error paths, and the server path up to the driver's error.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <stdexcept>
#include <vector>

#include "Common/SqlQuery.h"
#include "Common/VekError.h"
#include "Common/Windows1252.h"
#include "data/Database.h"
#include "data/tdm_ArchiveFixture.h"
#include "support/TestSupport.h"

namespace {

const ServerLogin kLogin{QStringLiteral("primo-segreto"), QStringLiteral("riserva-segreta")};

// A small archive file "rodavu.db" in the folder.
void makeArchive(const QString &folder) {
  const QString name = vektest::uniqueConnectionName(QStringLiteral("make"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(folder + QStringLiteral("/rodavu.db"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(
        q.exec("create table PRODOTTI_VEGETALI (ID_PV integer primary key, ID_PADRE "
               "integer, DECO_ITA text)"));
    ASSERT_TRUE(
        q.exec("insert into PRODOTTI_VEGETALI values (1, null, 'Frutta'), "
               "(2, 1, 'Pomacee'), (3, 2, 'Melo')"));
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

std::string messageOf(const std::function<void()> &f) {
  try {
    f();
  } catch (const VekError &e) {
    return e.message().toStdString();
  }
  return "<no error>";
}

TEST(Database, EmbeddedArchiveOpensReadOnlyWithFunctions) {
  QTemporaryDir dir;
  makeArchive(dir.path());
  Database db(vektest::uniqueConnectionName(QStringLiteral("db")));
  db.connect(ConnectionRule(dir.path(), QString()), kLogin);
  ASSERT_TRUE(db.isOpen());
  EXPECT_EQ(db.engine(), DatabaseEngine::Embedded);
  EXPECT_EQ(db.dialect().engine(), SqlDialect::Engine::Sqlite);

  QSqlQuery q = db.exec(
      "select DECO_ITA from PRODOTTI_VEGETALI where ID_PV in "
      "(select ID_PV from dbo.GET_LISTA_PV_PADRE(3)) and IsNull(ID_PADRE, 0) = 0");
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "Frutta");

  const std::string error =
      messageOf([&] { db.exec("update PRODOTTI_VEGETALI set DECO_ITA = 'x'"); });
  EXPECT_NE(error.find("readonly"), std::string::npos) << error;
  EXPECT_THROW(db.exec("select * from NON_ESISTE"), VekError);
}

TEST(Database, QueriesOfTheConnectionAreTranslated) {
  QTemporaryDir dir;
  makeArchive(dir.path());
  const QString name = vektest::uniqueConnectionName(QStringLiteral("db"));
  Database db(name);
  db.connect(ConnectionRule(dir.path(), QString()), kLogin);
  SqlQuery q(QStringLiteral("qProva"), nullptr, name);
  q.setSqlText("select Flag = case when coalesce(null, 'True') = 'True' then 1 else 0 end");
  q.open();
  ASSERT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.recordValue(0, "Flag").toInt(), 1);
}

TEST(Database, MissingOrBrokenArchive) {
  QTemporaryDir dir;
  Database db(vektest::uniqueConnectionName(QStringLiteral("db")));
  const std::string missing =
      messageOf([&] { db.connect(ConnectionRule(dir.path(), QString()), kLogin); });
  EXPECT_NE(missing.find("rodavu.db"), std::string::npos) << missing;
  EXPECT_FALSE(db.isOpen());

  QFile garbage(dir.filePath("rodavu.db"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write(QByteArray(4096, 'x'));
  garbage.close();
  const std::string broken =
      messageOf([&] { db.connect(ConnectionRule(dir.path(), QString()), kLogin); });
  EXPECT_NE(broken.find("not a database"), std::string::npos) << broken;
  EXPECT_FALSE(db.isOpen());
}

// A damaged archive gets the help a missing one gets: what is wrong, the
// path and what to do, before any statement reaches a missing page.
TEST(Database, DamagedArchiveNamesTheFileAndTheRemedy) {
  tdmtest::ArchiveFixture archive(
      {"insert into PRODOTTI_VEGETALI (ID_PV, DECO_ITA) values (1, "
       "'Frutta')"});
  ASSERT_TRUE(archive.error().isEmpty()) << archive.error().toStdString();
  QFile source(archive.path());
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray whole = source.readAll();
  ASSERT_GT(whole.size(), 8 * 4096);
  struct Case {
    const char *name;
    QByteArray bytes;
    const char *what;
  };
  const Case cases[] = {
      {"cut in half", whole.left(whole.size() / 2), "troncato"},
      {"first page only", whole.left(4096), "troncato"},
      {"text file", QByteArray("Questo non è un archivio.\n").repeated(400), "non si legge"},
      {"empty file", QByteArray(), "troppo corto"},
  };
  for (const Case &c : cases) {
    QTemporaryDir dir;
    QFile file(dir.filePath("rodavu.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.bytes);
    file.close();
    Database db(vektest::uniqueConnectionName(QStringLiteral("db")));
    const QString error = QString::fromStdString(
        messageOf([&] { db.connect(ConnectionRule(dir.path(), QString()), kLogin); }));
    EXPECT_TRUE(error.startsWith("Archivio danneggiato: " + file.fileName()))
        << c.name << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(c.what)) << c.name << ": " << error.toStdString();
    EXPECT_TRUE(error.endsWith("Eseguire l'aggiornamento del database.")) << c.name;
    EXPECT_FALSE(db.isOpen()) << c.name;
  }
}

// No SQL Server here: the server path is followed up to the driver's
// refusal, whose message reaches the caller without the passwords.
TEST(Database, UnreachableServerReportsTheDriverMessage) {
  QTemporaryDir dir;
  Database db(vektest::uniqueConnectionName(QStringLiteral("db")));
  const std::string error =
      messageOf([&] { db.connect(ConnectionRule(dir.path(), "127.0.0.1,1"), kLogin); });
  EXPECT_NE(error.find("127.0.0.1"), std::string::npos) << error;
  EXPECT_EQ(error.find("segret"), std::string::npos) << error;
  EXPECT_FALSE(db.isOpen());
  EXPECT_EQ(db.engine(), DatabaseEngine::SqlServer);
}

// The fallback path up to the connection string: the primary password's
// target first, the fallback's after any failure, whose error reaches the
// caller; descriptions never show a password.
TEST(Database, FallbackPasswordIsTriedAfterAnyFailureOfThePrimary) {
  QTemporaryDir dir;
  const ConnectionRule rule(dir.path(), "dbhost\\RODAVU", ConnectionRule::Purpose::Client,
                            "PCUFFICIO");
  std::vector<ConnectionTarget> tried;
  Database::OpenWithFallback(rule, kLogin, [&](const ConnectionTarget &target) {
    tried.push_back(target);
    if (tried.size() == 1) throw std::runtime_error("login failed");
  });
  ASSERT_EQ(tried.size(), 2u);
  EXPECT_EQ(tried[0].odbcString.toStdString(),
            "DRIVER={FreeTDS};SERVER=dbhost\\RODAVU;DATABASE=winvek;UID=sa;PWD=primo-segreto;"
            "TDS_Version=7.4;ClientCharset=UTF-8;");
  EXPECT_EQ(tried[1].odbcString.toStdString(),
            "DRIVER={FreeTDS};SERVER=dbhost\\RODAVU;DATABASE=winvek;UID=sa;PWD=riserva-segreta;"
            "TDS_Version=7.4;ClientCharset=UTF-8;");
  for (const ConnectionTarget &t : tried) {
    EXPECT_FALSE(t.description.contains("segret")) << t.description.toStdString();
    EXPECT_TRUE(t.description.contains("dbhost\\RODAVU")) << t.description.toStdString();
  }
  EXPECT_FALSE(rule.maskedConnectionString().contains("segret"));

  // A primary password that opens stops there.
  tried.clear();
  Database::OpenWithFallback(rule, kLogin,
                             [&](const ConnectionTarget &target) { tried.push_back(target); });
  EXPECT_EQ(tried.size(), 1u);

  // Both refused: the caller gets the fallback's error.
  const std::string error = messageOf([&] {
    Database::OpenWithFallback(rule, kLogin, [](const ConnectionTarget &target) {
      throw VekError(target.odbcString.contains("riserva") ? "secondo rifiuto" : "primo rifiuto");
    });
  });
  EXPECT_EQ(error, "secondo rifiuto");
}

// Stored forms quoted in a statement reach SQL Server as its single-byte
// characters of the same bytes; the embedded engine gets them unchanged.
TEST(Database, StoredFormsInStatementsForEachEngine) {
  QString stored;
  for (int byte = 32; byte <= 255; ++byte) stored += QChar(byte);
  const QString composed = "select COD_PRODOTTO from PRODOTTI where NOME_COMMERCIALE = '" +
                           QString(stored).replace("'", "''") + "'";
  EXPECT_EQ(Database::StatementFor(SqlDialect(SqlDialect::Engine::Sqlite), composed), composed);
  const QString server =
      Database::StatementFor(SqlDialect(SqlDialect::Engine::SqlServer), composed);
  EXPECT_EQ(server.size(), composed.size());
  EXPECT_TRUE(server.contains(QChar(0x20AC)) && server.contains(QChar(0x2019)));
  for (int i = 0; i < server.size(); ++i)
    if (composed[i].unicode() < 0x80 || composed[i].unicode() > 0x9F)
      EXPECT_EQ(server[i], composed[i]) << i;
    else
      EXPECT_EQ(Windows1252Byte(server[i]), composed[i].unicode()) << i;
}

}  // namespace
