// The product check's warnings, the first useful harvest date (across the
// changes of daylight saving time too), the interval window and the export
// title.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "Common/DisplayTexts.h"
#include "assistant/AssistantTexts.h"

TEST(ProductCheck, OrganicAndNotUsableSinglyAndJoined) {
  const QString p = QStringLiteral("ATTENZIONE. Il prodotto Botrivin Duo WG");
  EXPECT_EQ(ProductCheckMessage("Botrivin Duo WG", "Vite da vino", false, false), "");
  EXPECT_EQ(ProductCheckMessage("Botrivin Duo WG", "Vite da vino", true, false),
            p + " non è autorizzato in agricoltura biologica");
  EXPECT_EQ(ProductCheckMessage("Botrivin Duo WG", "Melo", false, true),
            p + " non risulta impiegabile per la coltura Melo.");
  EXPECT_EQ(ProductCheckMessage("Botrivin Duo WG", "Melo", true, true),
            p + " non è autorizzato in agricoltura biologica e non risulta impiegabile per la "
                "coltura Melo.");
}

TEST(HarvestDate, OnlyAPlainNumberOfDaysGivesADate) {
  // The interval texts as CarenzaText writes them from the archive.
  const struct {
    QString text;
    std::optional<int> days;
  } cases[] = {
      {CarenzaText(21, std::nullopt), 21},
      {CarenzaText(0, std::nullopt), 0},
      {CarenzaText(std::nullopt, std::nullopt), {}},  // "-"
      {CarenzaText(30, 999), {}},                     // "30c"
      {CarenzaText(30, 888), {}},                     // "30s"
      {CarenzaText(10, 777), {}},                     // "-s"
      {CarenzaText(777, 777), {}},                    // "-c -s"
      {CarenzaText(21, 14), {}},                      // "21c 14s"
      {CarenzaText(-3, std::nullopt), {}},            // a negative value is no interval
  };
  for (const auto &c : cases) EXPECT_EQ(IntervalDays(c.text), c.days) << c.text.toStdString();

  const QDateTime afternoon(QDate(2026, 6, 10), QTime(15, 30));
  EXPECT_EQ(FirstHarvestDate(afternoon, "20"), QDate(2026, 6, 30));
  EXPECT_EQ(FirstHarvestDate(afternoon, "21c 14s"), std::nullopt);
  EXPECT_EQ(FirstHarvestDate(QDateTime(), "20"), std::nullopt);
}

TEST(HarvestDate, CalendarDaysAcrossDaylightSavingChanges) {
  // Late-evening treatments in Italy just before the clocks move: a day is
  // 23 or 25 hours there, and the date must not move with it.
  const QTimeZone rome("Europe/Rome");
  ASSERT_TRUE(rome.isValid());
  const struct {
    QDateTime treatment;
    QString interval;
    QDate harvest;
  } cases[] = {
      {QDateTime(QDate(2026, 3, 28), QTime(23, 30), rome), "1", QDate(2026, 3, 29)},
      {QDateTime(QDate(2026, 3, 28), QTime(23, 30), rome), "20", QDate(2026, 4, 17)},
      {QDateTime(QDate(2026, 3, 29), QTime(0, 30), rome), "1", QDate(2026, 3, 30)},
      {QDateTime(QDate(2026, 10, 24), QTime(23, 30), rome), "1", QDate(2026, 10, 25)},
      {QDateTime(QDate(2026, 10, 25), QTime(0, 15), rome), "7", QDate(2026, 11, 1)},
      {QDateTime(QDate(2026, 10, 24), QTime(23, 59), rome), "0", QDate(2026, 10, 24)},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FirstHarvestDate(c.treatment, c.interval), c.harvest)
        << c.treatment.toString(Qt::ISODate).toStdString();
}

TEST(IntervalWindow, LinesWithTheHarvestDateOnlyForANumberOfDays) {
  const QDateTime treatment(QDate(2026, 6, 10), QTime(15, 30));
  EXPECT_EQ(IntervalInfoHtml("Vitesana Rame WG", "Vite da vino", "Peronospora della vite",
                             treatment, "21"),
            "Prodotto: Vitesana Rame WG<br>\r\n"
            "Coltura: Vite da vino<br>\r\n"
            "Avversità: Peronospora della vite<br><br>\r\n"
            "Data e ora del trattamento: 10-06-2026 15:30<br><br>\r\n"
            "IS (N. giorni dall'ultimo trattamento alla raccolta): 21<br><br>\r\n"
            "<b>Prima data utile di raccolta: 01-07-2026</b><br><br>");
  const QString pair =
      IntervalInfoHtml("Peronix Emergenza SC", "Vite da vino", "", treatment, "28c 21s");
  EXPECT_TRUE(pair.endsWith("alla raccolta): 28c 21s<br><br>")) << pair.toStdString();
  EXPECT_FALSE(pair.contains("<b>"));
  EXPECT_EQ(IntervalInfoCaption(), "IS e prima data utile di raccolta");
  // Names from the archive go in as text, never as markup.
  const QString marked = IntervalInfoHtml("Rame <50% & zolfo", "Vite <b>da vino</b>",
                                          "Oidio & peronospora", treatment, "21");
  EXPECT_TRUE(
      marked.startsWith("Prodotto: Rame &lt;50% &amp; zolfo<br>\r\n"
                        "Coltura: Vite &lt;b&gt;da vino&lt;/b&gt;<br>\r\n"
                        "Avversità: Oidio &amp; peronospora<br><br>"))
      << marked.toStdString();
}

TEST(PlanCells, SeveralLinesAsOneLine) {
  const std::pair<const char *, const char *> cases[] = {
      {"Dose max: 1 l/ha\r\nIntervallo trattamenti: 10\r\nNon autorizzato in agricoltura biologica",
       "Dose max: 1 l/ha; Intervallo trattamenti: 10; Non autorizzato in agricoltura biologica"},
      {"Piogge\n\n  infettanti \n", "Piogge; infettanti"},
      {"clicca per calcolare vincoli...", "clicca per calcolare vincoli..."},
      {"", ""},
  };
  for (const auto &[text, line] : cases) EXPECT_EQ(OneLineText(text), line) << text;
}

TEST(PlanExport, TitleWithTheMoment) {
  EXPECT_EQ(PlanExportTitle(QDateTime(QDate(2026, 12, 15), QTime(9, 5))),
            "Assistente_Trattamenti_2612150905");
}
