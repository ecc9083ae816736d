#include <gtest/gtest.h>

#include "reports/ReportSearch.h"

TEST(ReportSearch, TheNextPageHoldingTheTextGoingRound) {
  const std::vector<QStringList> pages = {
      {"Filtro Prodotti:", "Cuprofix 30"}, {"Zolfo ventilato", "Rame"}, {"Pagina"}, {"Rame"}};
  const struct {
    const char *text;
    int from, page;
  } cases[] = {
      {"rame", -1, 1},                                  // from the start, without regard to case
      {"rame", 1, 3},                                   // the next page holding it
      {"rame", 3, 1},                                   // going round
      {"cuprofix", 0, 0},                               // the only page comes back
      {" zolfo ", 2, 1},                                // blanks around the search do not count
      {"fosetil", 0, -1}, {"", 0, -1}, {"rame", 9, 1},  // a page out of range starts at the first
  };
  for (const auto &c : cases)
    EXPECT_EQ(NextPageHolding(pages, QString::fromUtf8(c.text), c.from), c.page)
        << c.text << " from " << c.from;
  EXPECT_EQ(NextPageHolding({}, QStringLiteral("rame"), 0), -1);
  EXPECT_TRUE(HoldsSearchText(QStringLiteral("Rame ossicloruro"), QStringLiteral("OSSI")));
  EXPECT_FALSE(HoldsSearchText(QStringLiteral("Rame"), QStringLiteral("  ")));
}
