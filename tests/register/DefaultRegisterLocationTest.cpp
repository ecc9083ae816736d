// Where the register lives: the file in the archives folder, or the server
// of the installation's [Registro] section, read and checked with the rest
// of the installation configuration.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Common/InstallConfig.h"
#include "register/DefaultRegisterLocation.h"
#include "support/TestSupport.h"

namespace {

// The demo configuration with a [Registro] section of the given lines.
QString WriteConfig(const QTemporaryDir &dir, const QString &registerLines) {
  QFile demo(vektest::sourceDir() + QStringLiteral("/config/vekinstall.conf"));
  EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(demo.readAll());
  if (!registerLines.isNull()) text += QStringLiteral("\n[Registro]\n") + registerLines + u'\n';
  const QString path = dir.filePath(QStringLiteral("vekinstall.conf"));
  QFile out(path);
  EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(text.toUtf8());
  return path;
}

}  // namespace

TEST(DefaultRegisterLocation, IsTheFileInTheArchivesFolderWithoutAServer) {
  const InstallConfig demo =
      InstallConfig::load(vektest::sourceDir() + QStringLiteral("/config/vekinstall.conf"));
  EXPECT_FALSE(demo.registerServer);
  struct Case {
    QString pathArchivi, expected;
  };
  const Case cases[] = {
      {QString(), QDir::homePath() + QStringLiteral("/VEKData/registro.db")},
      {QStringLiteral("  "), QDir::homePath() + QStringLiteral("/VEKData/registro.db")},
      {QStringLiteral("/srv/vek"), QStringLiteral("/srv/vek/registro.db")},
      {QStringLiteral("/srv/vek/"), QStringLiteral("/srv/vek/registro.db")},
  };
  for (const Case &c : cases) {
    const RegisterLocation location = DefaultRegisterLocation(c.pathArchivi, demo);
    EXPECT_FALSE(location.isPostgres());
    EXPECT_EQ(location.sqliteFile, c.expected);
    EXPECT_EQ(location.description(), c.expected);
  }
}

TEST(DefaultRegisterLocation, IsTheServerOfTheInstallation) {
  QTemporaryDir dir;
  struct Case {
    const char *lines;
    int port;
  };
  const Case cases[] = {
      {"Server=server-ufficio\nDatabase=vek_registro\nUtente=vek", 5432},
      {"Server= server-ufficio \nPorta=6543\nDatabase=vek_registro\nUtente=vek", 6543},
  };
  for (const Case &c : cases) {
    const InstallConfig config = InstallConfig::load(WriteConfig(dir, QString::fromUtf8(c.lines)));
    ASSERT_TRUE(config.registerServer);
    const RegisterLocation location = DefaultRegisterLocation(QStringLiteral("/srv/vek"), config);
    EXPECT_TRUE(location.isPostgres());
    EXPECT_EQ(location.host, QStringLiteral("server-ufficio"));
    EXPECT_EQ(location.port, c.port);
    EXPECT_EQ(location.database, QStringLiteral("vek_registro"));
    EXPECT_EQ(location.user, QStringLiteral("vek"));
    EXPECT_EQ(location.description(),
              QStringLiteral("vek@server-ufficio:%1/vek_registro").arg(c.port));
  }
}

TEST(DefaultRegisterLocation, RefusesABadRegisterSection) {
  QTemporaryDir dir;
  const QString server = QStringLiteral("Server=s\nDatabase=d\nUtente=u\n");
  struct Case {
    QString lines;
    QString expected;
  };
  const Case cases[] = {
      {server + QStringLiteral("Porta=0"),
       QStringLiteral("([Registro] Porta): serve un numero da 1 a 65535")},
      {server + QStringLiteral("Porta=65536"),
       QStringLiteral("([Registro] Porta): serve un numero da 1 a 65535")},
      {server + QStringLiteral("Porta=54x"),
       QStringLiteral("([Registro] Porta): serve un numero da 1 a 65535")},
      {QStringLiteral("Server=s\nDatabase=d"), QStringLiteral("manca la chiave [Registro] Utente")},
      {QStringLiteral("Server=\nDatabase=d\nUtente=u"),
       QStringLiteral("([Registro] Server): il valore è vuoto")},
      {server + QStringLiteral("Password=segreta123"),
       QStringLiteral("([Registro] Password): la password non si scrive qui: si legge da "
                      "PGPASSWORD o da ~/.pgpass")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lines.toStdString());
    try {
      InstallConfig::load(WriteConfig(dir, c.lines));
      ADD_FAILURE() << "loaded";
    } catch (const VekError &e) {
      EXPECT_TRUE(e.message().contains(c.expected)) << e.message().toStdString();
      EXPECT_FALSE(e.message().contains(QStringLiteral("segreta123")));
    }
  }
}
