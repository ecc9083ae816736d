// The calculated texts of the reports, as tables of cases.
#include <gtest/gtest.h>

#include "reports/StpTexts.h"

namespace {
const QVariant Null;
}

TEST(StpTexts, TheIntervalOfAUseOnTheProductSheet) {
  const struct {
    QVariant field, greenhouse;
    const char *text;
  } cases[] = {
      {20, 10, "20c 10s"}, {20, 999, "20c"},  {20, 888, "20s"}, {Null, Null, "-"},
      {20, Null, "20"},    {Null, 999, "-c"}, {Null, 10, "-"},  {0, 10, "0"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(UseIntervalText(c.field, c.greenhouse), QString::fromUtf8(c.text))
        << c.field.toString().toStdString() << "/" << c.greenhouse.toString().toStdString();
}

TEST(StpTexts, PercentagesOfTheProductList) {
  const struct {
    QVariant value;
    const char *text;
  } cases[] = {{25, "25,00"},       {0, ""},       {Null, ""},        {-1, ""}, {0.125, "0,125"},
               {1234.5, "1234,50"}, {2.5, "2,50"}, {0.0625, "0,0625"}};
  for (const auto &c : cases) EXPECT_EQ(FormatPercStp(c.value), QString::fromUtf8(c.text));
}

TEST(StpTexts, ComponentsMakeAlignedLinesAndAZeroPercentLeavesItsLineEmpty) {
  ComponentLines lines;
  lines.append(QStringLiteral("Zolfo"), QString(), 25, Null);
  lines.append(QStringLiteral("Rame"), QStringLiteral("coformulante"), 0, 10);
  EXPECT_EQ(lines.substances, QStringLiteral("Zolfo\r\nRame coformulante"));
  EXPECT_EQ(lines.percent, QStringLiteral("25,00\r\n"));
  EXPECT_EQ(lines.gramsPerLitre, QStringLiteral("\r\n10,00"));
}

TEST(StpTexts, TheClassificationWord) {
  const struct {
    const char *code, *text;
  } cases[] = {{"N", "Nessuna"},   {"A", "Attenzione"}, {"P", "Pericolo"},
               {"I", "Irritante"}, {"X", ""},           {"", ""},
               {"n", ""}};
  for (const auto &c : cases)
    EXPECT_EQ(DecoClassCLP(QString::fromUtf8(c.code)), QString::fromUtf8(c.text)) << c.code;
  EXPECT_EQ(DecoClassCLP(Null), QString());
}

TEST(StpTexts, UpdateTextsAndSections) {
  EXPECT_EQ(SheetUpdateText(QDate(2026, 3, 1)), QStringLiteral("Aggiornamento del 01/03/2026"));
  EXPECT_EQ(ListUpdateText(QDate(2026, 3, 1)), QStringLiteral("aggiornamento del 01/03/2026"));
  ASSERT_EQ(SezioniSchedaPa().size(), 8u);
  EXPECT_STREQ(SezioniSchedaPa().front().title, "Scheda Generale");
  EXPECT_STREQ(SezioniSchedaPa()[6].column, "SC_ASP_LEG");
}
