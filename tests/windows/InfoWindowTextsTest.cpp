#include <gtest/gtest.h>

#include "windows/InfoWindowTexts.h"

TEST(NoticeWindow, HeightIsFifteenPixelsALinePlusTheButtonBar) {
  const std::vector<std::pair<QString, int>> cases = {
      {"", 35},
      {"una riga", 50},
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 185},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n", 185},
      {"a\n\nb", 80},
  };
  for (const auto &[text, height] : cases)
    EXPECT_EQ(NoticeClientHeight(text), height) << text.toStdString();
}

TEST(WaitDialog, CaptionAndReasonRule) {
  struct Case {
    QString caption, reason, shownCaption, shownReason;
  };
  const Case cases[] = {
      {"", "", "Attendere...", "Elaborazione in corso..."},
      {"  ", " ", "Attendere...", "Elaborazione in corso..."},
      {"Banca dati Disciplinari", "", "Banca dati Disciplinari", "Banca dati Disciplinari"},
      {"Banca dati Disciplinari", "Elaborazione dati in corso...", "Banca dati Disciplinari",
       "Elaborazione dati in corso..."},
      {"", "Motivo", "Attendere...", "Motivo"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(WaitCaptionText(c.caption), c.shownCaption);
    EXPECT_EQ(WaitReasonText(c.caption, c.reason), c.shownReason);
  }
}

TEST(InfoWindow, DocumentHasTheStyledHeadAndTheBody) {
  const QString doc = InfoHtmlDocument("<p>ciao</p>");
  EXPECT_TRUE(doc.startsWith("<html><head>"));
  EXPECT_TRUE(doc.endsWith("<body><p>ciao</p></body></html>"));
  EXPECT_TRUE(doc.contains("font-family: Segoe UI;"));
  EXPECT_FALSE(doc.contains("<#K_FONT_BASE>"));
  EXPECT_TRUE(doc.contains("th { background-color: rgb(219, 113, 0); color: white; }"));
  EXPECT_TRUE(doc.contains("h5.PrVEK { background-color: rgb(187, 187, 255); }"));
}
