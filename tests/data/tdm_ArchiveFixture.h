#pragma once
// A small archive for the data-module and frame tests: the schema of the
// real archive (db/schema.sql) in a temporary SQLite file, with the rows a
// test inserts. Names that the archive stores encoded are written with the
// codec of the demo installation.
#include <sqlite3.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QTemporaryDir>

#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "support/TestSupport.h"

namespace tdmtest {

// The codec alphabet and addresses of the demo installation.
inline void UseDemoInstallation() {
  InstallConfig::load(vektest::sourceDir() + QStringLiteral("/config/vekinstall.conf")).apply();
}

// A text as the archive stores it, quoted for a statement.
inline QString Stored(const QString &plain) {
  return QLatin1Char('\'') + EncodeText(plain).replace(QLatin1String("'"), QLatin1String("''")) +
         QLatin1Char('\'');
}

class ArchiveFixture {
 public:
  explicit ArchiveFixture(const QStringList &statements) {
    path_ = dir_.filePath(QStringLiteral("rodavu.db"));
    QFile schemaFile(vektest::sourceDir() + QStringLiteral("/db/schema.sql"));
    if (!schemaFile.open(QIODevice::ReadOnly)) {
      error_ = QStringLiteral("db/schema.sql not readable");
      return;
    }
    // One transaction without a journal: the fixture is thrown away anyway.
    const QByteArray script = "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN;\n" +
                              schemaFile.readAll() + '\n' + statements.join(";\n").toUtf8() +
                              ";\nCOMMIT;";
    sqlite3 *db = nullptr;
    if (sqlite3_open(path_.toUtf8().constData(), &db) != SQLITE_OK) {
      error_ = QStringLiteral("cannot create the archive");
      sqlite3_close(db);
      return;
    }
    char *message = nullptr;
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, &message) != SQLITE_OK)
      error_ = QString::fromUtf8(message ? message : "sqlite error");
    sqlite3_free(message);
    sqlite3_close(db);
  }

  QString path() const { return path_; }
  QString folder() const { return dir_.path(); }
  // Empty when the archive was built.
  QString error() const { return error_; }

 private:
  QTemporaryDir dir_;
  QString path_;
  QString error_;
};

}  // namespace tdmtest
