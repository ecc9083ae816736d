/*
 * Manages one named Qt connection from the choice of engine to the running of statements.
 * connect() tries the target of each password through open(), which drops the previous connection,
 * sets engine, dialect and description, and branches to the embedded or the server opening. exec()
 * then translates with the dialect set there, while SqlQuery objects go through a process-wide
 * translator that open() installs. Qt's registry holds the connection under name_; this class
 * keeps the name and fetches a handle when it needs one.
 */
#include "data/Database.h"

#include <QFileInfo>
#include <QSqlError>

#include "Common/InstallConfig.h"
#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "Common/VekError.h"
#include "data/DatabaseFileCheck.h"
#include "data/DatabaseFunctions.h"

namespace {

// The driver's message without the password, should a driver repeat it.
QString withoutSecret(QString message, const QString &secret) {
  // Replacing an empty text would insert the mask around every character of the message.
  if (!secret.isEmpty()) message.replace(secret, QStringLiteral("****"));
  return message.trimmed();
}

}  // namespace

ServerLogin ServerLogin::fromInstallConfig(const InstallConfig &config) {
  return {config.adminPassword, config.adminPasswordSpare};
}

Database::Database(const QString &connectionName) : name_(connectionName) {}

// The handle that close() uses is a temporary and gone by the time the name is removed; Qt warns
// when a connection is removed while still in use.
Database::~Database() {
  close();
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Database::database() const {
  // The false keeps Qt from opening a closed connection on lookup, so isOpen() and exec() see its
  // real state.
  return QSqlDatabase::database(name_, false);
}

bool Database::isOpen() const {
  return QSqlDatabase::contains(name_) && database().isOpen();
}

void Database::close() {
  if (QSqlDatabase::contains(name_)) database().close();
}

void Database::OpenWithFallback(const ConnectionRule &rule, const ServerLogin &login,
                                const TargetOpener &open) {
  // The target is formed inside the try, so an error in reading the data link file also leads to
  // the second attempt.
  try {
    open(rule.target(login.password));
  } catch (const std::exception &) {
    open(rule.target(login.fallbackPassword));
  }
}

void Database::connect(const ConnectionRule &rule, const ServerLogin &login) {
  close();
  OpenWithFallback(rule, login, [this](const ConnectionTarget &target) { open(target); });
  // engine_ is known only after the open, because a data link or the server name decides it.
  if (engine_ == DatabaseEngine::SqlServer && rule.purpose() == ConnectionRule::Purpose::Client)
    exec(QStringLiteral("SET LANGUAGE 'Italiano'"));
}

void Database::open(const ConnectionTarget &target) {
  close();
  // The second attempt of connect() comes through here too, and may need another driver under the
  // same name.
  if (QSqlDatabase::contains(name_)) QSqlDatabase::removeDatabase(name_);
  // Set before the opening, so after a failure description() names the target that was tried.
  description_ = target.description;
  if (target.engine == DatabaseEngine::Embedded)
    openEmbedded(target);
  else
    openServer(target);
  installQueryTranslator();
}

void Database::openEmbedded(const ConnectionTarget &target) {
  engine_ = DatabaseEngine::Embedded;
  dialect_ = SqlDialect(SqlDialect::Engine::Sqlite);
  const QString &file = target.databaseFile;
  if (!QFileInfo(file).isFile())
    throw VekError(QStringLiteral("Archivio non trovato: %1. Eseguire l'aggiornamento del "
                                  "database.")
                       .arg(file));
  // A damaged archive gets the same help as a missing one: what is wrong,
  // where, and what to do.
  const auto damaged = [&file](const QString &what) {
    return VekError(QStringLiteral("Archivio danneggiato: %1 (%2). Eseguire l'aggiornamento del "
                                   "database.")
                        .arg(file, what));
  };
  // Checked before addDatabase, so a file found too short leaves no connection registered.
  const QString shortfall = ArchiveFileShortfall(file);
  if (!shortfall.isEmpty()) throw damaged(shortfall);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  db.setDatabaseName(file);
  // Connect options take effect when the connection opens, so they must be set before open().
  db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
  if (!db.open())
    throw VekError(QStringLiteral("Apertura dell'archivio %1 non riuscita: %2")
                       .arg(file, db.lastError().text()));
  try {
    // The engine reads the file lazily: a file that is not an archive, or
    // whose tables cannot be read, shows here, before anything else runs.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
      throw damaged(QStringLiteral("il file non si legge come archivio: %1")
                        .arg(probe.lastError().text().trimmed()));
    // Ends the select, so that it is not left mid-read while the functions are registered.
    probe.finish();
    // A failed registration is reported as a damaged archive; the new error still passes through
    // the outer catch, which closes the connection.
    try {
      RegisterDatabaseFunctions(db);
    } catch (const VekError &error) {
      throw damaged(error.message());
    }
  } catch (...) {
    // Without this, isOpen() would be true for an archive that failed its probe or lacks its
    // functions. The name stays registered until the next open() or the destructor.
    db.close();
    throw;
  }
}

void Database::openServer(const ConnectionTarget &target) {
  engine_ = DatabaseEngine::SqlServer;
  dialect_ = SqlDialect(SqlDialect::Engine::SqlServer);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
  // An invalid handle means that Qt could not load the driver, which deserves its own message
  // instead of a failed login.
  if (!db.isValid())
    throw VekError(QStringLiteral("Il driver ODBC per SQL Server non è installato."));
  db.setDatabaseName(target.odbcString);
  // The limit is in seconds and holds for one attempt; connect() may make two.
  db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=15"));
  if (!db.open())
    throw VekError(
        QStringLiteral("Connessione al %1 non riuscita: %2")
            .arg(target.description, withoutSecret(db.lastError().text(), target.password)));
}

QSqlQuery Database::exec(const QString &composedSql) const {
  QSqlDatabase db = database();
  if (!db.isOpen())
    throw VekError(QStringLiteral("Connessione al database non aperta (%1).").arg(name_));
  QSqlQuery query(db);
  // Must precede exec(): the driver can then drop rows already read.
  query.setForwardOnly(true);
  if (!query.exec(translate(composedSql))) throw VekError(query.lastError().text().trimmed());
  return query;
}

QString Database::StatementFor(const SqlDialect &dialect, const QString &composedSql) {
  const QString text = dialect.translate(composedSql);
  return dialect.engine() == SqlDialect::Engine::SqlServer ? StoredFormsForServer(text) : text;
}

// Goes by the connection's driver and not by dialect_, since the translator serves connections of
// either engine. A driver other than QSQLITE counts as SQL Server.
SqlDialect Database::dialectFor(const QSqlDatabase &db) {
  return SqlDialect(db.driverName() == QLatin1String("QSQLITE") ? SqlDialect::Engine::Sqlite
                                                                : SqlDialect::Engine::SqlServer);
}

// The lambda captures nothing, so it stays valid after this Database is gone.
void Database::installQueryTranslator() {
  SqlQuery::setTranslator(
      [](const QString &sql, const QSqlDatabase &db) { return StatementFor(dialectFor(db), sql); });
}
