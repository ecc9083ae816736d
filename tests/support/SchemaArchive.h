#pragma once
// An empty archive for logic tests: a new in-memory connection with the
// whole schema of db/schema.sql, the engine's database functions, and the
// dialect adapter installed for SqlQuery. Fixtures add their own rows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>

#include "Common/SqlQuery.h"
#include "data/DatabaseFunctions.h"
#include "data/SqlDialect.h"
#include "support/TestSupport.h"

namespace vektest {

// The printable ASCII characters and a few accented letters, shuffled by
// the seed: a codec alphabet unlike the installation's, so that a name read
// without decoding shows in a test.
inline QString ShuffledCodecAlphabet(quint32 seed) {
  QString chars(QLatin1Char(' '));
  for (char c = '!'; c <= '~'; ++c) chars += QLatin1Char(c);
  chars += QString::fromUtf8("àèéìòù°");
  QRandomGenerator rng(seed);
  for (int i = chars.size() - 1; i > 0; --i) std::swap(chars[i], chars[int(rng.bounded(i + 1))]);
  return chars;
}

// Opens the archive on a new connection whose name starts with the prefix,
// and returns the name.
inline QString OpenSchemaArchive(const QString &prefix) {
  const QString name = uniqueConnectionName(prefix);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  db.setDatabaseName(QStringLiteral(":memory:"));
  EXPECT_TRUE(db.open());
  QFile schema(sourceDir() + QStringLiteral("/db/schema.sql"));
  EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
  char *error = nullptr;
  EXPECT_EQ(sqlite3_exec(SqliteHandle(db), schema.readAll().constData(), nullptr, nullptr, &error),
            SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  RegisterDatabaseFunctions(db);
  SqlQuery::setTranslator([](const QString &sql, const QSqlDatabase &) {
    return SqlDialect(SqlDialect::Engine::Sqlite).translate(sql);
  });
  return name;
}

inline void CloseSchemaArchive(const QString &name) {
  SqlQuery::setTranslator({});
  QSqlDatabase::database(name, false).close();
  QSqlDatabase::removeDatabase(name);
}

}  // namespace vektest
