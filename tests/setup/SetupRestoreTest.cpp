// The setup tool's work on a folder made in the test: restore from a good
// backup, without one, from a bad one, over stale files; and the server
// path up to the connection error.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "setup/SetupRestore.h"
#include "support/TestSupport.h"
#include "windows/MessageSeam.h"

namespace {

// An SQLite file with the given tables, each holding one row naming the
// file's origin.
void makeDatabase(const QString &path, const QStringList &tables, const QString &origin) {
  const QString name = vektest::uniqueConnectionName(QStringLiteral("setupfixture"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    ASSERT_TRUE(db.open());
    db.transaction();
    QSqlQuery q(db);
    for (const QString &table : tables) {
      ASSERT_TRUE(q.exec(QStringLiteral("create table %1 (ORIGINE text)").arg(table)));
      ASSERT_TRUE(q.exec(QStringLiteral("insert into %1 values ('%2')").arg(table, origin)));
    }
    ASSERT_TRUE(db.commit());
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
}

// The origin stored in a database file, or what went wrong.
QString originOf(const QString &path) {
  const QString name = vektest::uniqueConnectionName(QStringLiteral("setupread"));
  QString origin;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) return QStringLiteral("<no open>");
    QSqlQuery q(db);
    origin = q.exec(QStringLiteral("select ORIGINE from PARAMETRI")) && q.next()
                 ? q.value(0).toString()
                 : QStringLiteral("<error: %1>").arg(q.lastError().text());
    db.close();
  }
  QSqlDatabase::removeDatabase(name);
  return origin;
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Runs the setup work in a folder and records the boxes it shows.
struct SetupRun {
  explicit SetupRun(const QString &folder) : folder(folder) {}
  bool run() {
    ScopedMessageHandler handler([this](MessageRequest &r) {
      boxes.append(r);
      return false;
    });
    SetupRestore setup(
        folder,
        [this] {
          ++loginRequests;
          return ServerLogin{QStringLiteral("primo-segreto"), QStringLiteral("riserva-segreta")};
        },
        QStringLiteral("PCSETUP"));
    return setup.run();
  }
  QString folder;
  QList<MessageRequest> boxes;
  int loginRequests = 0;
};

QStringList archiveTables() {
  return SetupRestore::requiredTables() + QStringList{"INFORMAZIONI"};
}

TEST(SetupRestore, GoodBackupReplacesTheArchive) {
  QTemporaryDir dir;
  const SetupFiles files(dir.path());
  makeDatabase(files.backup, archiveTables(), "backup");
  makeDatabase(files.archive, archiveTables(), "vecchio");
  writeFile(files.dataFile, "stale");
  writeFile(files.logFile, "stale");

  SetupRun setup(dir.path());
  EXPECT_TRUE(setup.run());
  EXPECT_TRUE(setup.boxes.isEmpty());
  EXPECT_EQ(setup.loginRequests, 0);  // the embedded archive needs no login
  EXPECT_EQ(originOf(files.archive), "backup");
  EXPECT_TRUE(QFileInfo::exists(files.backup));
  EXPECT_FALSE(QFileInfo::exists(files.newArchive));
  EXPECT_FALSE(QFileInfo::exists(files.dataFile));
  EXPECT_FALSE(QFileInfo::exists(files.logFile));

  // A second run repeats the whole sequence.
  EXPECT_TRUE(setup.run());
  EXPECT_EQ(originOf(files.archive), "backup");
}

TEST(SetupRestore, WithoutBackupNothingHappens) {
  QTemporaryDir dir;
  const SetupFiles files(dir.path());
  // Even a data link to a server is not tried.
  writeFile(dir.filePath("rodavu.udl"),
            "[oledb]\r\nProvider=SQLOLEDB.1;User ID=sa;Data Source=127.0.0.1,1\r\n");
  writeFile(files.dataFile, "stale");

  SetupRun setup(dir.path());
  EXPECT_FALSE(setup.run());
  ASSERT_EQ(setup.boxes.size(), 1);
  EXPECT_EQ(setup.boxes[0].kind, MessageKind::Error);
  EXPECT_EQ(setup.boxes[0].caption, "Aggiorna database VEK");
  EXPECT_EQ(setup.boxes[0].text, "Installazione non corretta, aggiornamento impossibile.");
  EXPECT_EQ(setup.loginRequests, 0);
  EXPECT_FALSE(QFileInfo::exists(files.archive));
  EXPECT_TRUE(QFileInfo::exists(files.dataFile));
}

TEST(SetupRestore, BadBackupKeepsTheOldArchiveAndSaysWhy) {
  struct Case {
    const char *what;
    std::function<void(const QString &)> makeBackup;
    const char *reason;
  };
  const Case cases[] = {
      {"not a database", [](const QString &p) { writeFile(p, QByteArray(8192, 'x')); },
       "not a database"},
      {"missing tables",
       [](const QString &p) {
         makeDatabase(p, {"PRODOTTI", "PARAMETRI"}, "parziale");
       },
       "PRINCIPI_ATTIVI, PRODOTTI_VEGETALI"},
      {"truncated",
       [](const QString &p) {
         makeDatabase(p, archiveTables(), "tronco");
         QFile f(p);
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         f.resize(f.size() / 2);
       },
       ""}};
  for (const Case &c : cases) {
    QTemporaryDir dir;
    const SetupFiles files(dir.path());
    c.makeBackup(files.backup);
    makeDatabase(files.archive, archiveTables(), "vecchio");

    SetupRun setup(dir.path());
    EXPECT_FALSE(setup.run()) << c.what;
    ASSERT_EQ(setup.boxes.size(), 1) << c.what;
    EXPECT_EQ(setup.boxes[0].caption, "Aggiorna database VEK");
    const QString text = setup.boxes[0].text;
    EXPECT_TRUE(text.contains("non contiene un archivio valido")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.reason))) << text.toStdString();
    EXPECT_EQ(originOf(files.archive), "vecchio") << c.what;
    EXPECT_FALSE(QFileInfo::exists(files.newArchive)) << c.what;
  }
}

TEST(SetupRestore, StaleFilesAreReplaced) {
  QTemporaryDir dir;
  const SetupFiles files(dir.path());
  makeDatabase(files.backup, archiveTables(), "backup");
  // A copy left by an interrupted run, and a journal of the old archive
  // that must not be applied to the new one.
  writeFile(files.newArchive, "interrupted");
  writeFile(files.archive + "-journal", QByteArray(1024, 'j'));

  SetupRun setup(dir.path());
  EXPECT_TRUE(setup.run()) << (setup.boxes.isEmpty() ? "" : setup.boxes[0].text.toStdString());
  EXPECT_EQ(originOf(files.archive), "backup");
  EXPECT_FALSE(QFileInfo::exists(files.archive + "-journal"));
  EXPECT_FALSE(QFileInfo::exists(files.newArchive));
}

TEST(SetupRestore, ServerStatements) {
  const SetupFiles files("/opt/vek/l'archivio");
  EXPECT_EQ(DropDatabaseStatement(), "IF DB_ID (N'winvek') IS NOT NULL DROP DATABASE winvek");
  EXPECT_EQ(CreateDatabaseStatement(files),
            "CREATE DATABASE winvek\n"
            " ON (NAME = winvek, FILENAME = '/opt/vek/l''archivio/rodavu.mdf')\n"
            " LOG ON (NAME = rodavu_log, FILENAME = '/opt/vek/l''archivio/rodavu_log.ldf')");
  EXPECT_EQ(RestoreDatabaseStatement(files),
            "RESTORE DATABASE winvek FROM DISK = '/opt/vek/l''archivio/rodavu.bak' WITH REPLACE");
}

// A data link file naming a server leads to SQL Server; none runs here, so
// the connection fails and nothing in the folder changes.
TEST(SetupRestore, UnreachableServerIsReported) {
  QTemporaryDir dir;
  const SetupFiles files(dir.path());
  makeDatabase(files.backup, archiveTables(), "backup");
  writeFile(files.dataFile, "stale");
  QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  writeFile(dir.filePath("rodavu.udl"),
            utf16.encode(QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB "
                                        "initstring\r\nProvider=SQLOLEDB.1;Password=udl-segreto;"
                                        "User ID=sa;Data Source=127.0.0.1,1\r\n")));

  SetupRun setup(dir.path());
  EXPECT_FALSE(setup.run());
  EXPECT_EQ(setup.loginRequests, 1);
  ASSERT_EQ(setup.boxes.size(), 1);
  const QString text = setup.boxes[0].text;
  EXPECT_TRUE(text.contains("127.0.0.1")) << text.toStdString();
  EXPECT_FALSE(text.contains("segret")) << text.toStdString();
  EXPECT_TRUE(QFileInfo::exists(files.dataFile));
  EXPECT_FALSE(QFileInfo::exists(files.archive));
}

}  // namespace
