// The archive builder as a program: the same seed writes the same archive,
// another seed another one, and a failing build leaves no file behind.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "support/TestSupport.h"

namespace {

int runBuilder(const QStringList &extra, QString *errors = nullptr) {
  QProcess process;
  process.start(
      vektest::binDir() + QStringLiteral("/vekdbbuild"),
      QStringList{QStringLiteral("--quiet"), QStringLiteral("--schema"),
                  vektest::sourceDir() + QStringLiteral("/db/schema.sql"),
                  QStringLiteral("--sources"), vektest::sourceDir() + QStringLiteral("/db/demo"),
                  QStringLiteral("--config"),
                  vektest::binDir() + QStringLiteral("/vekinstall.conf")} +
          extra);
  if (!process.waitForFinished(300000)) return -1;
  if (errors) *errors = QString::fromUtf8(process.readAllStandardError());
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Digest of every row of every table, in table and row order.
QByteArray contentDigest(const QString &path) {
  const QString name = vektest::uniqueConnectionName(QStringLiteral("digest"));
  QCryptographicHash hash(QCryptographicHash::Sha256);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    EXPECT_TRUE(db.open());
    QSqlQuery tables(db);
    tables.exec(
        QStringLiteral("select name from sqlite_master where type = 'table' and name "
                       "not like 'sqlite_%' order by name"));
    while (tables.next()) {
      const QString table = tables.value(0).toString();
      hash.addData(table.toUtf8());
      QSqlQuery rows(db);
      rows.exec(QStringLiteral("select * from %1 order by rowid").arg(table));
      while (rows.next())
        for (int i = 0; i < rows.record().count(); ++i) {
          hash.addData(rows.value(i).toByteArray());
          hash.addData(QByteArrayView("|"));
        }
    }
  }
  QSqlDatabase::removeDatabase(name);
  return hash.result();
}

TEST(ArchiveBuilderTest, ScaleGeneratorIsReproducibleForASeed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString a = dir.filePath(QStringLiteral("a.bak"));
  const QString b = dir.filePath(QStringLiteral("b.bak"));
  const QString c = dir.filePath(QStringLiteral("c.bak"));
  const QStringList small{QStringLiteral("--scale"), QStringLiteral("--products"),
                          QStringLiteral("80")};
  ASSERT_EQ(runBuilder(small + QStringList{QStringLiteral("--seed"), QStringLiteral("5"),
                                           QStringLiteral("--out"), a}),
            0);
  ASSERT_EQ(runBuilder(small + QStringList{QStringLiteral("--seed"), QStringLiteral("5"),
                                           QStringLiteral("--out"), b}),
            0);
  ASSERT_EQ(runBuilder(small + QStringList{QStringLiteral("--seed"), QStringLiteral("6"),
                                           QStringLiteral("--out"), c}),
            0);
  EXPECT_EQ(contentDigest(a), contentDigest(b));
  EXPECT_NE(contentDigest(a), contentDigest(c));
}

TEST(ArchiveBuilderTest, FailedBuildKeepsThePreviousFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString out = dir.filePath(QStringLiteral("rodavu.bak"));
  {
    QFile previous(out);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous");
  }
  QString errors;
  EXPECT_NE(
      runBuilder({QStringLiteral("--sources"), dir.path(), QStringLiteral("--out"), out}, &errors),
      0);
  EXPECT_TRUE(errors.contains(QStringLiteral("TIPOLOGIE.csv"))) << errors.toStdString();
  QFile previous(out);
  ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
  EXPECT_EQ(previous.readAll(), QByteArray("previous"));
  EXPECT_FALSE(QFile::exists(out + QStringLiteral(".tmp")));
}

}  // namespace
