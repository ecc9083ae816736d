#include <gtest/gtest.h>

#include <QDir>

#include "Common/InstallConfig.h"
#include "Common/MemTable.h"
#include "app/FrameTexts.h"
#include "app/ServicePages.h"
#include "support/TestSupport.h"

TEST(ServicePages, InformationTextsByTheirSheetCode) {
  MemTable info(QStringLiteral("Info"));
  info.addField(QStringLiteral("DATA"), FieldType::String, 10);
  info.addField(QStringLiteral("NOME_SCHEDA"), FieldType::String, 50);
  info.addField(QStringLiteral("TESTO"), FieldType::Memo);
  info.open();
  EXPECT_FALSE(ReadInfoTexts(info).date.isValid());
  const QList<QStringList> rows = {
      {"2026-12-01", "001", "Norme"},     {"2026-11-30", "AVV", "Avviso"},
      {"2026-11-30", "002", "Legenda"},   {"2026-11-30", "003", "Condizioni"},
      {"2026-11-30", "009", "Biologico"}, {"2026-11-30", "002", "Legenda aggiornata"}};
  for (const QStringList &row : rows) info.appendRow({row[0], row[1], row[2]});
  const InfoTexts texts = ReadInfoTexts(info);
  EXPECT_EQ(texts.date, QDate(2026, 12, 1));
  EXPECT_EQ(texts.normativa, "Norme");
  EXPECT_EQ(texts.legenda, "Legenda aggiornata");
  EXPECT_EQ(texts.condizioniUso, "Condizioni");
  EXPECT_EQ(texts.agricolturaBiologica, "Biologico");
  EXPECT_EQ(RegisterFileText(texts), QString());  // never updated from the register
}

TEST(ServicePages, ThePublicRegisterFileTheArchiveWasLastUpdatedFrom) {
  MemTable info(QStringLiteral("Info"));
  info.addField(QStringLiteral("DATA"), FieldType::String, 10);
  info.addField(QStringLiteral("NOME_SCHEDA"), FieldType::String, 50);
  info.addField(QStringLiteral("TESTO"), FieldType::Memo);
  info.open();
  info.appendRow({"2026-12-01", "001", "Norme"});
  info.appendRow({"2026-11-25", "REG", "PROD_FTS_6_20261125.csv"});
  const InfoTexts texts = ReadInfoTexts(info);
  EXPECT_EQ(texts.date, QDate(2026, 12, 1));  // the archive's date stays the first row's
  EXPECT_EQ(RegisterFileText(texts), QStringLiteral("PROD_FTS_6_20261125.csv del 25/11/2026"));
}

TEST(ServicePages, CreditsComeFromTheInstallation) {
  const QList<CreditEntry> credits =
      ReadCredits(vektest::sourceDir() + QStringLiteral("/config/vekinstall.conf"));
  QStringList captions;
  for (const CreditEntry &entry : credits) {
    captions << entry.caption;
    EXPECT_FALSE(entry.lines.isEmpty()) << entry.key.toStdString();
  }
  EXPECT_EQ(captions, (QStringList{"Produttore e distributore:", "Sviluppo Software:", "Ideato da:",
                                   "Sviluppato da:", "In redazione:"}));
  EXPECT_TRUE(ReadCredits(QString()).first().lines.isEmpty());

  const std::pair<const char *, const char *> links[] = {
      {"redazione@vek-editore.it", "mailto:redazione@vek-editore.it"},
      {"https://www.vek-editore.it", "https://www.vek-editore.it"},
      {"www.vek-bancadati.it", "https://www.vek-bancadati.it"},
      {"Via dei Frutteti 18, 40127 Bologna", ""},
      {"javascript:alert(1)", ""}};
  for (const auto &[line, target] : links) EXPECT_EQ(CreditLinkTarget(line), target) << line;
}

TEST(ServicePages, ManualAndInformationPanels) {
  EXPECT_EQ(ManualTarget(1, "/home/anna/VEKData", "https://vek.example/"),
            "/home/anna/VEKData/cataloghi/ManualeVEK.pdf");
  EXPECT_EQ(ManualTarget(0, "/home/anna/VEKData", "https://vek.example/"),
            "https://vek.example/vek-archivi/cataloghi/ManualeVEK.pdf");
  EXPECT_EQ(ManualTarget(1, "", "https://vek.example"),
            QDir::homePath() + "/VEKData/cataloghi/ManualeVEK.pdf");
  const std::pair<int, int> heights[] = {{800, 160}, {1000, 210}, {160, 0}, {100, 0}};
  for (const auto &[window, panel] : heights) EXPECT_EQ(InfoPanelHeight(window), panel) << window;
}
