// The register's schema version: created on first use, an older register
// upgraded in one transaction, a newer one refused, anything that is not a
// register left alone with a clear message.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "register/RegisterEngines.h"
#include "register/RegisterSchema.h"

using registertest::RegisterEngineTest;

namespace {

Farm NamedFarm(const QString &name) {
  Farm f;
  f.name = name;
  return f;
}

QString OpenError(const RegisterLocation &location) {
  try {
    RegisterStore store(location);
  } catch (const VekError &e) {
    return e.message();
  }
  return QStringLiteral("(aperto)");
}

}  // namespace

class RegisterSchemaTest : public RegisterEngineTest {
 protected:
  bool hasTable(const QString &name) {
    RegisterConnection c(location());
    return c.database().tables().contains(name, Qt::CaseInsensitive);
  }
  int version() { return scalar(QStringLiteral("SELECT VERSIONE FROM REGISTRO_VERSIONE")).toInt(); }
};

TEST_P(RegisterSchemaTest, RefusesARegisterOfANewerProgram) {
  openStore()->saveFarm(NamedFarm(QStringLiteral("Rossi")));
  const int newer = RegisterStore::SchemaVersion() + 1;
  runSql(QStringLiteral("UPDATE REGISTRO_VERSIONE SET VERSIONE = %1").arg(newer));
  EXPECT_EQ(OpenError(location()),
            QStringLiteral("Il registro %1 è stato scritto da una versione più recente di VEK "
                           "(versione %2); questo programma gestisce fino alla versione %3.")
                .arg(location().description())
                .arg(newer)
                .arg(RegisterStore::SchemaVersion()));
  EXPECT_EQ(version(), newer);
}

// Version 0 is the register with its version table only: the first open of
// this program's register is that register's upgrade.
TEST_P(RegisterSchemaTest, UpgradesAVersion0Register) {
  runSql(QStringLiteral("CREATE TABLE REGISTRO_VERSIONE (VERSIONE INTEGER NOT NULL)"));
  runSql(QStringLiteral("INSERT INTO REGISTRO_VERSIONE (VERSIONE) VALUES (0)"));
  auto store = openStore();
  EXPECT_EQ(version(), RegisterStore::SchemaVersion());
  for (const char *table : {"AZIENDE", "APPEZZAMENTI", "TRATTAMENTI"})
    EXPECT_TRUE(hasTable(QString::fromLatin1(table))) << table;
  EXPECT_EQ(store->saveFarm(NamedFarm(QStringLiteral("Rossi"))).row.version, 1);
}

// The upgrade mechanism with a step beyond this program's schema: a step
// that works keeps the rows and moves the version on; a step that fails
// half-way leaves the register as it was, version, tables and rows.
TEST_P(RegisterSchemaTest, UpgradesInOneTransaction) {
  openStore()->saveFarm(NamedFarm(QStringLiteral("Rossi")));
  const int from = RegisterStore::SchemaVersion();

  QList<RegisterUpgradeStep> failing = RegisterUpgradeSteps();
  failing << RegisterUpgradeStep{
      from, [](const RegisterConnection &c) {
        c.runChange(QStringLiteral("CREATE TABLE PROVA (ID INTEGER)"));
        c.runChange(QStringLiteral("UPDATE AZIENDE SET NOME = 'cambiato'"));
        c.runChange(QStringLiteral("ALTER TABLE MANCANTE ADD X INTEGER"));
      }};
  {
    RegisterConnection c(location());
    try {
      PrepareRegisterSchema(c, failing, from + 1);
      ADD_FAILURE() << "upgraded";
    } catch (const VekError &e) {
      EXPECT_TRUE(e.message().startsWith(
          QStringLiteral("Aggiornamento del registro %1 dalla versione %2 non riuscito; il "
                         "registro resta com'era.")
              .arg(location().description())
              .arg(from)))
          << e.message().toStdString();
    }
  }
  EXPECT_EQ(version(), from);
  EXPECT_FALSE(hasTable(QStringLiteral("PROVA")));
  EXPECT_TRUE(openStore()->farmByName(QStringLiteral("Rossi")));

  QList<RegisterUpgradeStep> adding = RegisterUpgradeSteps();
  adding << RegisterUpgradeStep{
      from, [](const RegisterConnection &c) {
        c.runChange(QStringLiteral("ALTER TABLE AZIENDE ADD COLUMN TELEFONO TEXT"));
      }};
  {
    RegisterConnection c(location());
    PrepareRegisterSchema(c, adding, from + 1);
  }
  EXPECT_EQ(version(), from + 1);
  EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(TELEFONO) FROM AZIENDE")).toInt(), 0);
  EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM AZIENDE")).toString(), QStringLiteral("Rossi"));
  // This program does not know version from + 1.
  EXPECT_TRUE(OpenError(location()).contains(QStringLiteral("versione più recente")));
}

TEST_P(RegisterSchemaTest, LeavesADatabaseThatIsNotARegisterAlone) {
  runSql(QStringLiteral("CREATE TABLE PRODOTTI (COD_PRODOTTO TEXT)"));
  EXPECT_EQ(OpenError(location()),
            QStringLiteral("%1 non è un registro VEK: contiene già altre tabelle ma non la "
                           "versione del registro.")
                .arg(location().description()));
  EXPECT_FALSE(hasTable(QStringLiteral("REGISTRO_VERSIONE")));
}

VEK_REGISTER_ENGINES(RegisterSchemaTest);

// Files that are not an SQLite database give a message, not a crash.
TEST(RegisterFileTest, RefusesAFileThatIsNotADatabase) {
  QTemporaryDir dir;
  RegisterLocation location;
  location.sqliteFile = dir.filePath(QStringLiteral("registro.db"));
  QFile text(location.sqliteFile);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  const QByteArray content =
      QByteArray("Questo non è un registro, solo un file di testo.\n").repeated(200);
  text.write(content);
  text.close();
  const QString message = OpenError(location);
  EXPECT_TRUE(message.startsWith(QStringLiteral("Il registro %1 non si può leggere: non è un "
                                                "database SQLite valido o è danneggiato")
                                     .arg(location.sqliteFile)))
      << message.toStdString();
  // The file stays as it was.
  EXPECT_EQ(QFileInfo(location.sqliteFile).size(), content.size());
}

TEST(RegisterFileTest, RefusesAFolderInPlaceOfTheFile) {
  QTemporaryDir dir;
  RegisterLocation location;
  location.sqliteFile = dir.path();
  EXPECT_EQ(OpenError(location), QStringLiteral("Il registro %1 non è un file.").arg(dir.path()));
}
