#pragma once
// The one database connection of a program (dbMain of the client): opens
// the engine that the connection rule gives, knows its dialect, registers
// the database functions on the embedded engine, and runs composed
// statements after translating them. The client only reads: the embedded
// archive is opened read-only.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>

#include "data/ConnectionRule.h"
#include "data/SqlDialect.h"

class InstallConfig;

// The administrator passwords, tried in this order.
struct ServerLogin {
  QString password;
  QString fallbackPassword;
  static ServerLogin fromInstallConfig(const InstallConfig &config);
};

class Database {
 public:
  static inline const QString kDefaultConnectionName = QStringLiteral("dbMain");

  explicit Database(const QString &connectionName = kDefaultConnectionName);
  ~Database();
  Database(const Database &) = delete;
  Database &operator=(const Database &) = delete;

  // Connect and open: close; open with the primary password and, if that
  // fails in any way, with the fallback password (whose error reaches the
  // caller); then, for the client on SQL Server, SET LANGUAGE 'Italiano'
  // (the embedded engine reads ISO dates and needs no language).
  void connect(const ConnectionRule &rule, const ServerLogin &login);
  // The two attempts of connect(): opens the target of the primary
  // password and, when that open throws anything, the target of the
  // fallback password; an error of the second open reaches the caller.
  using TargetOpener = std::function<void(const ConnectionTarget &target)>;
  static void OpenWithFallback(const ConnectionRule &rule, const ServerLogin &login,
                               const TargetOpener &open);
  // Opens one target; VekError with the engine's or the driver's message.
  void open(const ConnectionTarget &target);
  void close();
  bool isOpen() const;

  QString connectionName() const { return name_; }
  QSqlDatabase database() const;
  DatabaseEngine engine() const { return engine_; }
  const SqlDialect &dialect() const { return dialect_; }
  // What the connection reaches, for messages (never the password).
  QString description() const { return description_; }

  QString translate(const QString &composedSql) const {
    return StatementFor(dialect_, composedSql);
  }
  // The text an engine runs for a composed statement: the dialect's
  // translation and, for SQL Server, the stored forms it quotes in the
  // server's single-byte characters.
  static QString StatementFor(const SqlDialect &dialect, const QString &composedSql);
  // Translates and runs a composed statement; VekError with the engine's
  // message on failure. The query is forward-only.
  QSqlQuery exec(const QString &composedSql) const;

  // Makes every SqlQuery translate its statement for the engine of its
  // connection (done by open(); idempotent).
  static void installQueryTranslator();
  static SqlDialect dialectFor(const QSqlDatabase &db);

 private:
  void openEmbedded(const ConnectionTarget &target);
  void openServer(const ConnectionTarget &target);

  QString name_;
  DatabaseEngine engine_ = DatabaseEngine::Embedded;
  SqlDialect dialect_;
  QString description_;
};
