/*
 * Checks IniFile by setting values, saving them, and comparing either what a reader gets back or
 * the exact bytes on disk. Tests that touch the disk work in their own QTemporaryDir, so the
 * settings path is empty until the test fills it. The helpers readBytes and writeBytes go round
 * IniFile with binary QFile access, so encoding and line ends are compared as stored, not as
 * decoded. Tests of parsing and rewriting alone pass text through loadFromText and toText and need
 * no file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Common/IniFile.h"

TEST(IniFile, RawValuesSurviveWriteAndRead) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vekclient.ini"));
  const QString layout = QStringLiteral("colA=0,-1;colB=1,-1;");
  const QString folder = QStringLiteral("C:\\VEKData\\");
  // Outer blanks, an equals sign, quotes and a semicolon must all come back unchanged: none may be
  // trimmed or taken for syntax.
  const QString odd = QStringLiteral(" a=b, \"c\" ; d ");
  {
    IniFile ini;
    EXPECT_FALSE(ini.load(path));  // no file yet: empty, but save() creates it
    ini.setValue(QStringLiteral("ASSISTENTE"), QStringLiteral("Colonne"), layout);
    ini.setValue(QStringLiteral("Opzioni"), QStringLiteral("PathArchivi"), folder);
    ini.setValue(QStringLiteral("Opzioni"), QStringLiteral("Strano"), odd);
    // save() takes no path, so load() has to remember it even when it returns false.
    ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();
  }
  // A second object reads the disk, so the values cannot come from the first one's memory.
  IniFile ini(path);
  // Section and key names match whatever their case.
  EXPECT_EQ(ini.value(QStringLiteral("assistente"), QStringLiteral("COLONNE")), layout);
  EXPECT_EQ(ini.value(QStringLiteral("Opzioni"), QStringLiteral("PathArchivi")), folder);
  EXPECT_EQ(ini.value(QStringLiteral("Opzioni"), QStringLiteral("Strano")), odd);
  EXPECT_EQ(ini.value(QStringLiteral("Opzioni"), QStringLiteral("Manca"), QStringLiteral("x")),
            QStringLiteral("x"));
}

TEST(IniFile, RewriteKeepsCommentsOrderAndUnknownKeys) {
  IniFile ini;
  ini.loadFromText(
      QStringLiteral("; settings\n[Server]\nTipoServer=0\nAltro=keep\n\n"
                     "[Opzioni]\n# note\nTipoEtic=1\n"));
  // The names differ in case from the text but must hit the existing line, which keeps its
  // spelling: TipoServer=1, not a second key.
  ini.setIntValue(QStringLiteral("server"), QStringLiteral("tiposerver"), 1);
  // A new key goes after the last key of its section, before the blank line that closes it.
  ini.setValue(QStringLiteral("Server"), QStringLiteral("NomeServer"), QStringLiteral("pc\\SQL"));
  // A section that does not exist yet is added at the end, after a blank line.
  ini.setValue(QStringLiteral("ASSISTENTE"), QStringLiteral("FlNote"), QStringLiteral("0"));
  EXPECT_EQ(ini.toText(), QStringLiteral("; settings\n[Server]\nTipoServer=1\nAltro=keep\n"
                                         "NomeServer=pc\\SQL\n\n[Opzioni]\n# note\nTipoEtic=1\n\n"
                                         "[ASSISTENTE]\nFlNote=0\n"));
  EXPECT_EQ(ini.lineOf(QStringLiteral("Opzioni"), QStringLiteral("TipoEtic")), 9);
  // A missing key gives 0, which is no valid line number.
  EXPECT_EQ(ini.lineOf(QStringLiteral("Opzioni"), QStringLiteral("Manca")), 0);
}

TEST(IniFile, NumbersAndFlagsFallBackToDefault) {
  IniFile ini;
  ini.loadFromText(QStringLiteral("[S]\nA= 12 \nB=abc\nC=1\nD=False\nE=0\n"));
  EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("A"), 5), 12);
  EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("B"), 5), 5);
  EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("Z"), 5), 5);
  EXPECT_TRUE(ini.boolValue(QStringLiteral("S"), QStringLiteral("C"), false));
  // The default is the opposite of the expected result here, so false can only come from the
  // stored text.
  EXPECT_FALSE(ini.boolValue(QStringLiteral("S"), QStringLiteral("D"), true));
  EXPECT_FALSE(ini.boolValue(QStringLiteral("S"), QStringLiteral("E"), true));
  // abc is neither a flag nor a number, so the default decides.
  EXPECT_TRUE(ini.boolValue(QStringLiteral("S"), QStringLiteral("B"), true));
}

TEST(IniFile, UnwritableFileReportsFailureInsteadOfThrowing) {
  QTemporaryDir dir;
  // A folder where the file should be: the write fails even with full rights.
  const QString path = dir.filePath(QStringLiteral("vekclient.ini"));
  ASSERT_TRUE(QDir().mkdir(path));
  IniFile ini(path);
  ini.setIntValue(QStringLiteral("Opzioni"), QStringLiteral("TipoEtic"), 1);
  EXPECT_FALSE(ini.save());
  EXPECT_FALSE(ini.errorString().isEmpty());
}

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The function returns void because the ASSERT macros need it; a failed ASSERT ends this helper,
// not the calling test.
void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A settings file written on Windows: Windows-1252 ("à" is the byte E0),
// CRLF line ends, a comment, a key this program does not know and a
// duplicate key.
const QByteArray kWindowsSettings =
    "; impostazioni\r\n[Opzioni]\r\nPathArchivi=C:\\VEKData\\Attivit\xE0\\\r\n"
    "TipoConsulta=0\r\nSconosciuta=s\xEC\r\nTipoConsulta=1\r\n\r\n[Server]\r\nNomeServer=PC\r\n";

}  // namespace

TEST(IniFile, WindowsFileIsReadAsWindows1252AndKeptByteForByte) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vekclient.ini"));
  writeBytes(path, kWindowsSettings);
  IniFile ini(path);
  // The byte E0 followed by a backslash is not valid UTF-8, which is how the content itself shows
  // the encoding.
  EXPECT_EQ(ini.encoding(), IniFile::Encoding::Windows1252);
  EXPECT_EQ(ini.value(QStringLiteral("Opzioni"), QStringLiteral("PathArchivi")),
            QStringLiteral("C:\\VEKData\\Attività\\"));
  // The key occurs twice, with 0 and then 1: the first one wins.
  EXPECT_EQ(ini.value(QStringLiteral("Opzioni"), QStringLiteral("TipoConsulta")),
            QStringLiteral("0"));
  // Writing the same values back leaves every byte as it was.
  ini.setValue(QStringLiteral("Opzioni"), QStringLiteral("PathArchivi"),
               QStringLiteral("C:\\VEKData\\Attività\\"));
  ini.setIntValue(QStringLiteral("Opzioni"), QStringLiteral("TipoConsulta"), 0);
  ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();
  EXPECT_EQ(readBytes(path), kWindowsSettings);

  // A change keeps the encoding, the CRLF ends (new lines too), the
  // comment, the unknown key and the duplicate.
  ini.setIntValue(QStringLiteral("Opzioni"), QStringLiteral("TipoConsulta"), 2);
  // The new line lands after the second TipoConsulta, the last key of [Opzioni], and not at the
  // end of the file.
  ini.setValue(QStringLiteral("Opzioni"), QStringLiteral("DiscDef"), QStringLiteral("VEN"));
  ASSERT_TRUE(ini.save());
  const QByteArray changed = readBytes(path);
  EXPECT_EQ(changed,
            QByteArray("; impostazioni\r\n[Opzioni]\r\nPathArchivi=C:\\VEKData\\Attivit\xE0\\\r\n"
                       "TipoConsulta=2\r\nSconosciuta=s\xEC\r\nTipoConsulta=1\r\nDiscDef=VEN\r\n"
                       "\r\n[Server]\r\nNomeServer=PC\r\n"));
  // These three bytes are U+FFFD in UTF-8; they would appear if E0 or EC had been decoded as UTF-8
  // and then saved.
  EXPECT_FALSE(changed.contains("\xEF\xBF\xBD"));
}

TEST(IniFile, UntouchedFilesAreWrittenBackByteForByte) {
  const QByteArray files[] = {
      "[Opzioni]\nPathArchivi=/home/vek/Attivit\xC3\xA0/\n",           // UTF-8, LF
      "\xEF\xBB\xBF[Opzioni]\r\nPathArchivi=C:\\Attivit\xC3\xA0\r\n",  // UTF-8 with BOM, CRLF
      "[Opzioni]\r\nNote=\x80 \x92\x81\r\nTipoEtic=1",                 // 1252, no final break
      "[Opzioni]\nA=1\r\nB=2\n\n",                                     // mixed ends
      "",
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vekclient.ini"));
  for (const QByteArray &bytes : files) {
    writeBytes(path, bytes);
    IniFile ini(path);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path), bytes) << bytes.toHex().toStdString();
  }
  // Windows-1252 gives 80 the euro sign and 92 the curly apostrophe but assigns nothing to 81,
  // which must still become U+0081 so that it can be written back.
  writeBytes(path, files[2]);
  EXPECT_EQ(IniFile(path).value(QStringLiteral("Opzioni"), QStringLiteral("Note")),
            QString::fromUtf8("€ ’") + QChar(0x81));
}

TEST(IniFile, ValueOutsideWindows1252TurnsTheFileIntoUtf8) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("vekclient.ini"));
  writeBytes(path, kWindowsSettings);
  IniFile ini(path);
  // Omega has no code in Windows-1252, so the file cannot be saved in its old encoding without
  // losing it.
  const QString greek = QStringLiteral("Ωmega");
  ini.setValue(QStringLiteral("Opzioni"), QStringLiteral("Nota"), greek);
  ASSERT_TRUE(ini.save());
  const IniFile reread(path);
  EXPECT_EQ(reread.encoding(), IniFile::Encoding::Utf8);
  EXPECT_EQ(reread.value(QStringLiteral("Opzioni"), QStringLiteral("Nota")), greek);
  // The whole file is converted, not just the new line: the old E0 has to be read correctly as
  // UTF-8 too.
  EXPECT_EQ(reread.value(QStringLiteral("Opzioni"), QStringLiteral("PathArchivi")),
            QStringLiteral("C:\\VEKData\\Attività\\"));
  EXPECT_TRUE(readBytes(path).contains("\r\n"));
}
