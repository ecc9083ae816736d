#pragma once
// One open connection to the register under a name of its own, so two
// stores (or a store and a test) never share a connection. Every statement
// is prepared and its values bound; an engine error becomes a VekError that
// names the register.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

#include "register/RegisterDialect.h"
#include "register/RegisterStore.h"

class RegisterConnection {
 public:
  // Opens the register's database (for SQLite creating its folder and the
  // file); VekError when it cannot be reached or is not a database.
  explicit RegisterConnection(const RegisterLocation &location);
  ~RegisterConnection();
  RegisterConnection(const RegisterConnection &) = delete;
  RegisterConnection &operator=(const RegisterConnection &) = delete;

  const RegisterLocation &location() const { return location_; }
  RegisterEngine engine() const { return engine_; }
  QString dialect(RegisterDialectPart part) const { return RegisterDialectText(engine_, part); }
  QSqlDatabase database() const;

  // Prepares the statement, binds the values (":NAME" → value) and runs it.
  QSqlQuery run(const QString &sql, const QVariantMap &values = {}) const;
  // The number of rows a change statement touched.
  int runChange(const QString &sql, const QVariantMap &values = {}) const;

  // "<what> nel registro <where>: <engine's message>".
  [[noreturn]] void fail(const QString &what, const QString &engineMessage) const;

 private:
  void openSqlite();
  void openPostgres();

  RegisterLocation location_;
  RegisterEngine engine_;
  QString name_;
};

// A transaction that will write. Destroyed without commit() it rolls back,
// so an exception leaves the register as it was.
class RegisterTransaction {
 public:
  explicit RegisterTransaction(const RegisterConnection &connection);
  ~RegisterTransaction();
  RegisterTransaction(const RegisterTransaction &) = delete;
  RegisterTransaction &operator=(const RegisterTransaction &) = delete;

  void commit();

 private:
  const RegisterConnection &connection_;
  bool open_ = false;
};
