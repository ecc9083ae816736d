#include "setup/SetupRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <system_error>

#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "windows/MessageSeam.h"

namespace {

QString withTrailingSeparator(const QString &folder) {
  const QString f = QDir::fromNativeSeparators(folder);
  return f.endsWith(u'/') ? f : f + u'/';
}

void removeIfPresent(const QString &path) {
  if (QFileInfo::exists(path) && !QFile::remove(path))
    throw VekError(QStringLiteral("Impossibile eliminare il file %1.").arg(path));
}

// The journal files SQLite may leave beside a database file.
QStringList sideFiles(const QString &database) {
  return {database + QStringLiteral("-journal"), database + QStringLiteral("-wal"),
          database + QStringLiteral("-shm")};
}

// An SQLite connection of its own for the check, removed when done.
class CheckConnection {
 public:
  explicit CheckConnection(const QString &path) {
    static int counter = 0;
    name_ = QStringLiteral("vekdbsetup_check_%1").arg(++counter);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open()) error_ = db.lastError().text();
  }
  ~CheckConnection() {
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
  }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }
  QString error() const { return error_; }

 private:
  QString name_;
  QString error_;
};

// The engine's own words when it has them.
QString messageOf(const QSqlError &error) {
  return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// The reason why a restored file is not the archive; empty when it is.
QString archiveProblem(const QString &path, const QStringList &requiredTables) {
  const CheckConnection connection(path);
  if (!connection.error().isEmpty()) return connection.error();
  QSqlQuery q(connection.db());
  if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) return messageOf(q.lastError());
  QStringList problems;
  while (q.next()) problems.append(q.value(0).toString());
  if (problems != QStringList{QStringLiteral("ok")})
    return QStringLiteral("verifica di integrità: %1").arg(problems.join(QStringLiteral("; ")));
  if (!q.exec(QStringLiteral("select upper(name) from sqlite_master where type = 'table'")))
    return messageOf(q.lastError());
  QStringList tables;
  while (q.next()) tables.append(q.value(0).toString());
  QStringList missing;
  for (const QString &table : requiredTables)
    if (!tables.contains(table.toUpper())) missing.append(table);
  if (!missing.isEmpty())
    return QStringLiteral("mancano le tabelle %1").arg(missing.join(QStringLiteral(", ")));
  return {};
}

}  // namespace

QStringList SetupRestore::requiredTables() {
  return {QStringLiteral("PRODOTTI"), QStringLiteral("PRINCIPI_ATTIVI"),
          QStringLiteral("PRODOTTI_VEGETALI"), QStringLiteral("PARAMETRI")};
}

SetupFiles::SetupFiles(const QString &programFolder)
    : folder(withTrailingSeparator(programFolder)),
      backup(folder + QStringLiteral("rodavu.bak")),
      dataFile(folder + QStringLiteral("rodavu.mdf")),
      logFile(folder + QStringLiteral("rodavu_log.ldf")),
      archive(folder + ConnectionRule::kEmbeddedFileName),
      newArchive(archive + QStringLiteral(".nuovo")) {}

QString DropDatabaseStatement() {
  return QStringLiteral("IF DB_ID (N'winvek') IS NOT NULL DROP DATABASE winvek");
}

QString CreateDatabaseStatement(const SetupFiles &files) {
  return QStringLiteral("CREATE DATABASE winvek\n") +
         QStringLiteral(" ON (NAME = winvek, FILENAME = ") + QuotedStr(files.dataFile) +
         QStringLiteral(")\n") + QStringLiteral(" LOG ON (NAME = rodavu_log, FILENAME = ") +
         QuotedStr(files.logFile) + u')';
}

QString RestoreDatabaseStatement(const SetupFiles &files) {
  return QStringLiteral("RESTORE DATABASE winvek FROM DISK = ") + QuotedStr(files.backup) +
         QStringLiteral(" WITH REPLACE");
}

SetupRestore::SetupRestore(const QString &programFolder, LoginSource login,
                           const QString &computerName)
    : files_(programFolder), login_(std::move(login)), computerName_(computerName) {
  if (!login_)
    login_ = [folder = files_.folder] {
      return ServerLogin::fromInstallConfig(
          InstallConfig::load(folder + QStringLiteral("vekinstall.conf")));
    };
}

bool SetupRestore::run() {
  try {
    restore();
    return true;
  } catch (const VekError &e) {
    MessageRequest box{MessageKind::Error, kApplicationTitle, e.message()};
    ShowMessage(box);
  } catch (const std::exception &e) {
    MessageRequest box{MessageKind::Error, kApplicationTitle, QString::fromLocal8Bit(e.what())};
    ShowMessage(box);
  }
  return false;
}

void SetupRestore::restore() {
  if (!QFileInfo(files_.backup).isFile()) throw VekError(kMissingBackup);
  const ConnectionRule rule(files_.folder, QString(), ConnectionRule::Purpose::Setup,
                            computerName_);
  // The password plays no part in where the rule leads.
  if (rule.target(QString()).engine == DatabaseEngine::Embedded)
    restoreEmbedded();
  else
    restoreOnServer();
}

void SetupRestore::deleteServerFiles() const {
  removeIfPresent(files_.dataFile);
  removeIfPresent(files_.logFile);
}

void SetupRestore::checkRestoredArchive(const QString &path) const {
  const QString problem = archiveProblem(path, requiredTables());
  if (!problem.isEmpty())
    throw VekError(QStringLiteral("Il file %1 non contiene un archivio valido (%2). Il database "
                                  "non è stato aggiornato.")
                       .arg(QDir::toNativeSeparators(files_.backup), problem.trimmed()));
}

void SetupRestore::restoreEmbedded() {
  QDir().mkpath(files_.folder);
  deleteServerFiles();
  // A copy left by an interrupted run is replaced.
  removeIfPresent(files_.newArchive);
  for (const QString &side : sideFiles(files_.newArchive)) removeIfPresent(side);
  if (!QFile::copy(files_.backup, files_.newArchive))
    throw VekError(QStringLiteral("Impossibile copiare %1 in %2.")
                       .arg(QDir::toNativeSeparators(files_.backup),
                            QDir::toNativeSeparators(files_.newArchive)));
  QFile::setPermissions(files_.newArchive,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  try {
    checkRestoredArchive(files_.newArchive);
    // A journal of the old file must not be applied to the new one.
    for (const QString &side : sideFiles(files_.archive)) removeIfPresent(side);
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(files_.newArchive.toStdString()),
                            std::filesystem::path(files_.archive.toStdString()), error);
    if (error)
      throw VekError(QStringLiteral("Impossibile sostituire %1: %2")
                         .arg(QDir::toNativeSeparators(files_.archive),
                              QString::fromLocal8Bit(error.message())));
  } catch (...) {
    QFile::remove(files_.newArchive);
    throw;
  }
}

void SetupRestore::restoreOnServer() {
  const ConnectionRule rule(files_.folder, QString(), ConnectionRule::Purpose::Setup,
                            computerName_);
  Database db(QStringLiteral("vekdbsetup"));
  db.connect(rule, login_());
  QDir().mkpath(files_.folder);
  // The connection closes when db goes, whatever happens below.
  db.exec(DropDatabaseStatement());
  deleteServerFiles();
  db.exec(CreateDatabaseStatement(files_));
  // The server reports the restore's progress as results; reading them all
  // lets the statement run to its end. The driver sets no time-out.
  QSqlQuery restore = db.exec(RestoreDatabaseStatement(files_));
  while (restore.nextResult()) {
  }
  restore.finish();
  db.close();
}
