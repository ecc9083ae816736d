/*
 * Loads the demo installation file through InstallConfig, then loads copies with one key changed
 * or removed and checks the error text. writeVariant makes each copy in a temporary folder, and
 * loadError turns the thrown VekError into its message.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Common/IniFile.h"
#include "Common/InstallConfig.h"
#include "Common/TextCodec.h"
#include "Common/VekError.h"
#include "support/TestSupport.h"

namespace {

QString demoPath() {
  return vektest::sourceDir() + QStringLiteral("/config/vekinstall.conf");
}

// The demo file with one key replaced (or removed when value is null).
QString writeVariant(const QTemporaryDir &dir, const QString &section, const QString &key,
                     const QString &value) {
  // Replacing a value in place keeps the other lines where they are, so the line numbers expected
  // below are those of the demo file.
  IniFile ini(demoPath());
  if (value.isNull())
    ini.removeKey(section, key);
  else
    ini.setValue(section, key, value);
  const QString path = dir.filePath(QStringLiteral("vekinstall.conf"));
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  // The text is written by hand because save() would go to the path the object was loaded from,
  // the demo itself.
  f.write(ini.toText().toUtf8());
  return path;
}

// An empty result means that the file loaded; exceptions other than VekError pass through.
QString loadError(const QString &path) {
  try {
    InstallConfig::load(path);
  } catch (const VekError &e) {
    return e.message();
  }
  return QString();
}

}  // namespace

TEST(InstallConfig, DemoInstallationLoads) {
  const InstallConfig c = InstallConfig::load(demoPath());
  EXPECT_EQ(c.codecAlphabet.size(), kCodecAlphabetLength);
  EXPECT_TRUE(c.archiveServer.startsWith(QStringLiteral("ftp://")));
  EXPECT_FALSE(c.adminPassword.isEmpty());
  // apply() makes this object the current configuration, which both CodecAlphabet() and current()
  // then answer from.
  c.apply();
  EXPECT_EQ(CodecAlphabet(), c.codecAlphabet);
  EXPECT_EQ(InstallConfig::current().downloadPasswordDigest, c.downloadPasswordDigest);
}

TEST(InstallConfig, ErrorsNameFileAndLineWithoutSecrets) {
  QTemporaryDir dir;
  struct Case {
    const char *section, *key, *value, *expected;
  } cases[] = {
      {"Codec", "Alfabeto", "abc", "riga 16"},
      {"Catalogo", "MappaCifre", "12345", "riga 29"},
      {"Catalogo", "OrdinePosizioni", "11234567", "riga 31"},
      {"Indirizzi", "ServerArchivi", "archivi.vek-editore.it", "ServerArchivi"},
      {"Server", "PasswordAmministratore", nullptr,
       "manca la chiave [Server] PasswordAmministratore"},
  };
  const InstallConfig demo = InstallConfig::load(demoPath());
  for (const Case &c : cases) {
    // A nullptr becomes a null QString, which writeVariant takes as the order to remove the key.
    const QString path =
        writeVariant(dir, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                     c.value ? QString::fromLatin1(c.value) : QString());
    const QString error = loadError(path);
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(c.expected))) << error.toStdString();
    EXPECT_FALSE(error.contains(demo.adminPasswordSpare));
    // The first 20 characters are enough to catch a message that quotes only part of the alphabet.
    EXPECT_FALSE(error.contains(demo.codecAlphabet.left(20)));
  }
  EXPECT_TRUE(
      loadError(dir.filePath(QStringLiteral("none.conf"))).contains(QStringLiteral("none.conf")));
}
