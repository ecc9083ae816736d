#pragma once
// Runs a register test on both engines: SQLite in a temporary folder, and
// PostgreSQL on the private test server that ctest starts
// (tests/support/pg_test_server.sh), each test in a database of its own so
// the tests can run side by side. The server's folder comes from
// VEK_TEST_PG_DIR; without it (the program run by hand) the PostgreSQL cases
// are skipped, under ctest they always run. The password is read from the
// server's folder into PGPASSWORD, where libpq finds it: the register itself
// never receives it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "register/RegisterConnection.h"
#include "register/RegisterStore.h"
#include "support/TestSupport.h"

namespace registertest {

inline const char *EngineName(RegisterEngine engine) {
  return engine == RegisterEngine::Sqlite ? "SQLite" : "PostgreSQL";
}

// The test server's connection values (conninfo: one key=value a line).
struct PgServer {
  QString host;
  int port = 0;
  QString database;
  QString user;
};

// Reads the server's folder and puts its password into PGPASSWORD; false
// (with the reason) when the folder is not usable.
inline bool ReadPgServer(const QString &dir, PgServer &server, QString &problem) {
  QFile conninfo(dir + QStringLiteral("/conninfo"));
  QFile password(dir + QStringLiteral("/password"));
  if (!conninfo.open(QIODevice::ReadOnly) || !password.open(QIODevice::ReadOnly)) {
    problem = QStringLiteral("conninfo o password mancanti in ") + dir;
    return false;
  }
  for (const QByteArray &line : conninfo.readAll().split('\n')) {
    const QString text = QString::fromUtf8(line).trimmed();
    const QString key = text.section(QLatin1Char('='), 0, 0);
    const QString value = text.section(QLatin1Char('='), 1);
    if (key == QLatin1String("host")) server.host = value;
    if (key == QLatin1String("port")) server.port = value.toInt();
    if (key == QLatin1String("dbname")) server.database = value;
    if (key == QLatin1String("user")) server.user = value;
  }
  qputenv("PGPASSWORD", password.readAll().trimmed());
  if (server.host.isEmpty() || server.port == 0 || server.database.isEmpty()) {
    problem = QStringLiteral("conninfo incompleto in ") + dir;
    return false;
  }
  return true;
}

class RegisterEngineTest : public ::testing::TestWithParam<RegisterEngine> {
 protected:
  void SetUp() override {
    if (GetParam() == RegisterEngine::Sqlite) {
      ASSERT_TRUE(dir_.isValid());
      location_.sqliteFile = dir_.filePath(QStringLiteral("archivi/registro.db"));
      return;
    }
    const QString pgDir = qEnvironmentVariable("VEK_TEST_PG_DIR");
    if (pgDir.isEmpty())
      GTEST_SKIP() << "VEK_TEST_PG_DIR non impostata: i casi PostgreSQL girano sotto ctest, che "
                      "avvia il server di prova";
    PgServer server;
    QString problem;
    ASSERT_TRUE(ReadPgServer(pgDir, server, problem)) << problem.toStdString();
    // A database of its own for each test.
    static int counter = 0;
    const QString database =
        QStringLiteral("vek_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    maintenance_ = vektest::uniqueConnectionName(QStringLiteral("pg_maintenance"));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), maintenance_);
      db.setHostName(server.host);
      db.setPort(server.port);
      db.setDatabaseName(server.database);
      db.setUserName(server.user);
      ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
      QSqlQuery q(db);
      // The name comes from this code, never from input.
      ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE ") + database))
          << q.lastError().text().toStdString();
    }
    location_.host = server.host;
    location_.port = server.port;
    location_.database = database;
    location_.user = server.user;
  }

  void TearDown() override {
    if (maintenance_.isEmpty()) return;
    {
      QSqlDatabase db = QSqlDatabase::database(maintenance_, false);
      QSqlQuery q(db);
      q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(location_.database));
      db.close();
    }
    QSqlDatabase::removeDatabase(maintenance_);
  }

  const RegisterLocation &location() const { return location_; }

  std::unique_ptr<RegisterStore> openStore(const QString &user = QStringLiteral("anna@pc-campo")) {
    auto store = std::make_unique<RegisterStore>(location_);
    store->setCurrentUser(user);
    return store;
  }

  // A statement of the test's own on the register (fixtures and checks).
  void runSql(const QString &sql) {
    RegisterConnection c(location_);
    c.runChange(sql);
  }
  QVariant scalar(const QString &sql) {
    RegisterConnection c(location_);
    QSqlQuery q = c.run(sql);
    return q.next() ? q.value(0) : QVariant();
  }

 private:
  QTemporaryDir dir_;
  RegisterLocation location_;
  QString maintenance_;
};

struct EngineNamePrinter {
  std::string operator()(const ::testing::TestParamInfo<RegisterEngine> &info) const {
    return info.param == RegisterEngine::Sqlite ? "SQLite" : "PostgreSQL";
  }
};

}  // namespace registertest

#define VEK_REGISTER_ENGINES(Suite)                                                             \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                      \
                           ::testing::Values(RegisterEngine::Sqlite, RegisterEngine::Postgres), \
                           registertest::EngineNamePrinter())
