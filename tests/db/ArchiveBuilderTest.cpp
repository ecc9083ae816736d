// The archive builder as a program: the same seed writes the same archive,
// another seed another one, and a failing build leaves no file behind.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

// One text to replace in one source file.
struct SourceChange {
  QString file, from, to;
};

// A copy of the demo sources in the folder with the changes made; false
// when a text to replace is not there.
bool copySources(const QString &folder, const QList<SourceChange> &changes) {
  const QDir demo(vektest::sourceDir() + QStringLiteral("/db/demo"));
  for (const QString &name : demo.entryList({QStringLiteral("*.csv")}, QDir::Files))
    if (!QFile::copy(demo.filePath(name), folder + u'/' + name)) return false;
  for (const SourceChange &change : changes) {
    QFile file(folder + u'/' + change.file);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const qsizetype at = text.indexOf(change.from);
    if (at < 0) return false;
    text.replace(at, change.from.size(), change.to);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(text.toUtf8());
  }
  return true;
}

// The code and name of the first substance of the demo sources.
QPair<QString, QString> firstSubstance() {
  QFile file(vektest::sourceDir() + QStringLiteral("/db/demo/sostanze.csv"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  bool header = true;
  for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
    if (header) {
      header = false;
      continue;
    }
    const QStringList fields = line.split(u';');
    return {fields.value(0), fields.value(1)};
  }
  return {};
}

// Characters outside the codec's alphabet are stored as blanks; the build
// lists each value it changed so, with its table, key and column, the text
// of the source and the stored one, and ends with their count.
TEST(ArchiveBuilderTest, ValuesChangedByTheCodecAreListed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto [code, name] = firstSubstance();
  ASSERT_GT(name.size(), 1);
  ASSERT_NE(code, "SA0068");
  // A capital accented letter in place of the first one, and a trade mark.
  const QString accented = "Ó" + name.mid(1);
  ASSERT_TRUE(copySources(dir.path(),
                          {{"sostanze.csv", code + ";" + name + ";", code + ";" + accented + ";"},
                           {"sostanze.csv", ";Zeolite;", ";Zeolite®;"}}));
  QString errors;
  ASSERT_EQ(runBuilder({QStringLiteral("--sources"), dir.path(), QStringLiteral("--out"),
                        dir.filePath(QStringLiteral("rodavu.bak"))},
                       &errors),
            0)
      << errors.toStdString();
  const QStringList lines = errors.trimmed().split(u'\n');
  EXPECT_EQ(lines,
            (QStringList{"PRINCIPI_ATTIVI CODICE=" + code + " DECODIFICA: \"" + accented +
                             "\" memorizzato come \" " + name.mid(1) + "\"",
                         "PRINCIPI_ATTIVI CODICE=SA0068 DECODIFICA: \"Zeolite®\" memorizzato "
                         "come \"Zeolite \"",
                         "2 valori cambiati dal codec (caratteri fuori dall'alfabeto memorizzati "
                         "come spazi)"}))
      << errors.toStdString();
}

// A value outside its range stops the build with where it is and the rule,
// and leaves no archive behind: a percentage above 100 in a source table or
// in a substance's content, a negative interval.
TEST(ArchiveBuilderTest, NumbersOutsideTheirRangeAreRejected) {
  const struct {
    SourceChange change;
    const char *expected;
  } cases[] = {
      {{"DISC_DOSE_MAX.csv", ";30.4;", ";105.5;"},
       "DISC_DOSE_MAX \\(ID = \\d+\\): PERC_SA = 105,5, ammesso da 0 a 100"},
      {{"sostanze.csv", ";Zeolite;", ";Zeolite;"},  // the unchanged sources build
       ""},
      {{"sostanze.csv", ";90 %;0;", ";105.5 %;0;"},
       "sostanze.csv:\\d+: Contenuto non valido: \"105.5 %\" supera il 100 %"},
      {{"sostanze.csv", ";90 %;0;", ";90 %;-3;"}, "sostanze.csv:\\d+: CARENZA non valida: \"-3\""},
  };
  for (const auto &c : cases) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(copySources(dir.path(), {c.change})) << c.change.to.toStdString();
    const QString out = dir.filePath(QStringLiteral("rodavu.bak"));
    QString errors;
    const int status = runBuilder(
        {QStringLiteral("--sources"), dir.path(), QStringLiteral("--out"), out}, &errors);
    if (*c.expected == 0) {
      EXPECT_EQ(status, 0) << errors.toStdString();
      continue;
    }
    EXPECT_EQ(status, 1) << c.change.to.toStdString();
    EXPECT_TRUE(errors.contains(QRegularExpression(QString::fromUtf8(c.expected))))
        << c.expected << "\n"
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(out));
  }
}

}  // namespace
