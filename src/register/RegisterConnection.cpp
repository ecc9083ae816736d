#include "register/RegisterConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <atomic>

#include "Common/VekError.h"

namespace {

QString UniqueConnectionName() {
  static std::atomic<quint64> counter{0};
  return QStringLiteral("vek_register_%1").arg(++counter);
}

QString EngineText(const QSqlError &error) {
  const QString text = error.text().trimmed();
  return text.isEmpty() ? QStringLiteral("errore sconosciuto") : text;
}

}  // namespace

RegisterConnection::RegisterConnection(const RegisterLocation &location)
    : location_(location),
      engine_(location.isPostgres() ? RegisterEngine::Postgres : RegisterEngine::Sqlite),
      name_(UniqueConnectionName()) {
  try {
    if (engine_ == RegisterEngine::Postgres)
      openPostgres();
    else
      openSqlite();
  } catch (...) {
    QSqlDatabase::removeDatabase(name_);
    throw;
  }
}

RegisterConnection::~RegisterConnection() {
  {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase RegisterConnection::database() const {
  return QSqlDatabase::database(name_, false);
}

void RegisterConnection::openSqlite() {
  const QString file = location_.sqliteFile;
  if (file.trimmed().isEmpty())
    throw VekError(QStringLiteral("Il file del registro non è indicato."));
  const QFileInfo info(file);
  if (!QDir().mkpath(info.absolutePath()))
    throw VekError(QStringLiteral("La cartella del registro %1 non si può creare.")
                       .arg(QDir::toNativeSeparators(info.absolutePath())));
  if (info.exists() && !info.isFile())
    throw VekError(QStringLiteral("Il registro %1 non è un file.").arg(file));

  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
  db.setDatabaseName(file);
  // Another program writing the register makes this one wait, not fail.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
  if (!db.open())
    throw VekError(QStringLiteral("Il registro %1 non si può aprire: %2")
                       .arg(file, EngineText(db.lastError())));
  // SQLite opens any file; the first read tells a database from anything
  // else (a text file, a damaged file).
  QSqlQuery probe(db);
  if (!probe.exec(QStringLiteral("select count(*) from sqlite_master")))
    throw VekError(QStringLiteral("Il registro %1 non si può leggere: non è un database SQLite "
                                  "valido o è danneggiato (%2).")
                       .arg(file, EngineText(probe.lastError())));
  probe.finish();
  // The ordinary rollback journal rather than WAL: the register may sit on
  // a shared network folder, where WAL's shared memory does not work.
  // Foreign keys are off by default in SQLite and are set per connection.
  for (const QString &pragma : {QStringLiteral("PRAGMA journal_mode = DELETE"),
                                QStringLiteral("PRAGMA foreign_keys = ON")}) {
    QSqlQuery q(db);
    if (!q.exec(pragma))
      throw VekError(QStringLiteral("Il registro %1 non si può preparare: %2")
                         .arg(file, EngineText(q.lastError())));
  }
}

void RegisterConnection::openPostgres() {
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
    throw VekError(QStringLiteral("Il registro %1 è su PostgreSQL, ma manca il driver "
                                  "PostgreSQL di Qt (pacchetto libqt6sql6-psql).")
                       .arg(location_.description()));
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
  db.setHostName(location_.host);
  db.setPort(location_.port);
  db.setDatabaseName(location_.database);
  db.setUserName(location_.user);
  // No password: libpq takes it from PGPASSWORD or ~/.pgpass.
  db.setConnectOptions(QStringLiteral("connect_timeout=10"));
  if (!db.open())
    throw VekError(QStringLiteral("Il registro %1 non è raggiungibile: %2")
                       .arg(location_.description(), EngineText(db.lastError())));
}

QSqlQuery RegisterConnection::run(const QString &sql, const QVariantMap &values) const {
  QSqlQuery q(database());
  q.setForwardOnly(true);
  if (!q.prepare(sql)) fail(QStringLiteral("Istruzione non valida"), EngineText(q.lastError()));
  for (auto it = values.cbegin(); it != values.cend(); ++it) q.bindValue(it.key(), it.value());
  if (!q.exec()) fail(QStringLiteral("Errore"), EngineText(q.lastError()));
  return q;
}

int RegisterConnection::runChange(const QString &sql, const QVariantMap &values) const {
  QSqlQuery q = run(sql, values);
  const int rows = q.numRowsAffected();
  q.finish();
  return rows;
}

void RegisterConnection::fail(const QString &what, const QString &engineMessage) const {
  throw VekError(
      QStringLiteral("%1 nel registro %2: %3").arg(what, location_.description(), engineMessage));
}

RegisterTransaction::RegisterTransaction(const RegisterConnection &connection)
    : connection_(connection) {
  connection_.run(connection_.dialect(RegisterDialectPart::BeginWrite)).finish();
  open_ = true;
}

RegisterTransaction::~RegisterTransaction() {
  if (!open_) return;
  QSqlQuery q(connection_.database());
  q.exec(QStringLiteral("ROLLBACK"));  // nothing more to do when even this fails
}

void RegisterTransaction::commit() {
  connection_.run(QStringLiteral("COMMIT")).finish();
  open_ = false;
}
