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
  const QString odd = QStringLiteral(" a=b, \"c\" ; d ");
  {
    IniFile ini;
    EXPECT_FALSE(ini.load(path));  // no file yet: empty, but save() creates it
    ini.setValue(QStringLiteral("ASSISTENTE"), QStringLiteral("Colonne"), layout);
    ini.setValue(QStringLiteral("Opzioni"), QStringLiteral("PathArchivi"), folder);
    ini.setValue(QStringLiteral("Opzioni"), QStringLiteral("Strano"), odd);
    ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();
  }
  IniFile ini(path);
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
  ini.setIntValue(QStringLiteral("server"), QStringLiteral("tiposerver"), 1);
  ini.setValue(QStringLiteral("Server"), QStringLiteral("NomeServer"), QStringLiteral("pc\\SQL"));
  ini.setValue(QStringLiteral("ASSISTENTE"), QStringLiteral("FlNote"), QStringLiteral("0"));
  EXPECT_EQ(ini.toText(), QStringLiteral("; settings\n[Server]\nTipoServer=1\nAltro=keep\n"
                                         "NomeServer=pc\\SQL\n\n[Opzioni]\n# note\nTipoEtic=1\n\n"
                                         "[ASSISTENTE]\nFlNote=0\n"));
  EXPECT_EQ(ini.lineOf(QStringLiteral("Opzioni"), QStringLiteral("TipoEtic")), 9);
  EXPECT_EQ(ini.lineOf(QStringLiteral("Opzioni"), QStringLiteral("Manca")), 0);
}

TEST(IniFile, NumbersAndFlagsFallBackToDefault) {
  IniFile ini;
  ini.loadFromText(QStringLiteral("[S]\nA= 12 \nB=abc\nC=1\nD=False\nE=0\n"));
  EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("A"), 5), 12);
  EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("B"), 5), 5);
  EXPECT_EQ(ini.intValue(QStringLiteral("S"), QStringLiteral("Z"), 5), 5);
  EXPECT_TRUE(ini.boolValue(QStringLiteral("S"), QStringLiteral("C"), false));
  EXPECT_FALSE(ini.boolValue(QStringLiteral("S"), QStringLiteral("D"), true));
  EXPECT_FALSE(ini.boolValue(QStringLiteral("S"), QStringLiteral("E"), true));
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
