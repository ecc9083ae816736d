// Numbers as an Italian user types them in a box: the decimal comma, dots
// that group thousands, other dots as decimal points, and a clear message
// for a text that is not a number.
#include <gtest/gtest.h>

#include <optional>

#include "Common/NumberText.h"
#include "Common/VekError.h"

TEST(UserNumber, CommaDotsAndGroups) {
  struct Case {
    const char *text;
    std::optional<double> value;  // empty: not a number
  };
  const Case cases[] = {
      {"1,5", 1.5},
      {"1.5", 1.5},
      {"1.500", 1500},
      {"1.500,25", 1500.25},
      {"1.234.567", 1234567},
      {"1.234.567,5", 1234567.5},
      {"0.125", 0.125},
      {"0,125", 0.125},
      {"1234.567", 1234.567},
      {"12.5", 12.5},
      {"1.5000", 1.5},
      {"1.500.5", 1500.5},
      {" 2 ", 2},
      {"-1,5", -1.5},
      {"+3", 3},
      {",5", 0.5},
      {"5,", 5},
      {"1234,5", 1234.5},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"abc", std::nullopt},
      {"1,5,0", std::nullopt},
      {"1.5,3", std::nullopt},
      {"1,234.5", std::nullopt},
      {"12.34.567", std::nullopt},
      {"1..5", std::nullopt},
      {"1 500", std::nullopt},
      {"1e3", std::nullopt},
      {",", std::nullopt},
      {"-", std::nullopt},
      {"0.125,5", std::nullopt},
      {"2 ha", std::nullopt},
  };
  for (const Case &c : cases) {
    double value = -99;
    const bool ok = ParseUserNumber(QString::fromUtf8(c.text), value);
    EXPECT_EQ(ok, c.value.has_value()) << c.text;
    if (ok && c.value) EXPECT_DOUBLE_EQ(value, *c.value) << c.text;
  }
}

TEST(UserNumber, ABoxIsEmptyANumberOrAMessageNamingIt) {
  EXPECT_FALSE(UserNumberOfBox(QStringLiteral(" "), QStringLiteral("Dose")).has_value());
  EXPECT_DOUBLE_EQ(*UserNumberOfBox(QStringLiteral("2,5"), QStringLiteral("Dose")), 2.5);
  try {
    UserNumberOfBox(QStringLiteral("due"), QStringLiteral("Superficie (Ha)"));
    FAIL() << "no error";
  } catch (const VekError &e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Il valore \"due\" inserito in \"Superficie (Ha)\" non è un numero."));
  }
}

TEST(GeneralNumberText, ShortestFormWithoutTheNoiseOfStoredFloats) {
  const std::pair<double, const char *> cases[] = {
      {360, "360"},       {22.5, "22,5"},           {0.125, "0,125"}, {2.7800000000000002, "2,78"},
      {0.1 + 0.2, "0,3"}, {1234567.5, "1234567,5"}, {-0.05, "-0,05"}, {0, "0"}};
  for (const auto &[value, text] : cases)
    EXPECT_EQ(GeneralNumberText(value), QString::fromLatin1(text)) << text;
}
