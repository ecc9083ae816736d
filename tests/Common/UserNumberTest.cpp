// Numbers as an Italian user types them in a box: the decimal comma, dots
// that group thousands, other dots as decimal points, a dot that reads both
// ways refused with both readings, and a clear message for a text that is
// not a number.
#include <gtest/gtest.h>

#include <optional>

#include "Common/NumberText.h"
#include "Common/VekError.h"

// Each text goes through ParseUserNumber, which returns whether it is a number and hands the value
// back through its second argument.
TEST(UserNumber, CommaDotsAndGroups) {
  struct Case {
    const char *text;
    std::optional<double> value;  // empty: not a number
  };
  // Dots group thousands only when the digits fit: "1.234.567" is 1234567, while "12.34.567" is
  // refused. In "1234.567" four digits precede the dot, so it can only be a decimal point;
  // "1.500.5" has a group and then a decimal dot, giving 1500.5. A comma is always decimal, and no
  // group may follow it, so "1,234.5" is refused, as are exponents such as "1e3".
  const Case cases[] = {
      {"1,5", 1.5},
      {"1.5", 1.5},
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
      {"1e309", std::nullopt},
      // One dot before three digits reads both ways: taken neither way.
      {"1.125", std::nullopt},
      {"1.500", std::nullopt},
  };
  for (const Case &c : cases) {
    // No case expects -99, so a success that leaves the value unwritten fails the comparison.
    double value = -99;
    const bool ok = ParseUserNumber(QString::fromUtf8(c.text), value);
    EXPECT_EQ(ok, c.value.has_value()) << c.text;
    if (ok && c.value) EXPECT_DOUBLE_EQ(value, *c.value) << c.text;
  }
}

// The doubtful form is one to three digits, not a lone zero, then one dot and exactly three
// digits. ReadUserNumber reports it as Ambiguous with both values instead of choosing one.
TEST(UserNumber, ADotBeforeThreeDigitsReadsBothWaysAndIsRefused) {
  struct Case {
    const char *text;
    double decimal;
    double thousands;
  };
  // The two readings differ by a factor of a thousand: "2.250" is 2.25 or 2250. A sign applies to
  // both, and blanks around the text do not count.
  const Case ambiguous[] = {
      {"1.125", 1.125, 1125},    {"2.250", 2.25, 2250},     {"999.999", 999.999, 999999},
      {"-1.125", -1.125, -1125}, {" 12.500 ", 12.5, 12500},
  };
  for (const Case &c : ambiguous) {
    const UserNumberReading reading = ReadUserNumber(QString::fromUtf8(c.text));
    EXPECT_EQ(reading.kind, UserNumberKind::Ambiguous) << c.text;
    EXPECT_DOUBLE_EQ(reading.decimalReading, c.decimal) << c.text;
    EXPECT_DOUBLE_EQ(reading.thousandsReading, c.thousands) << c.text;
  }
  // Only one reading fits: taken.
  for (const char *text : {"1.5", "0.125", "1234.567", "1.234,5", "1.234.567", "1,125", "1125"})
    EXPECT_EQ(ReadUserNumber(QString::fromUtf8(text)).kind, UserNumberKind::Number) << text;
  // For a box the doubt becomes an exception, whose message quotes the typed text and the box's
  // label and spells out both ways to write the number.
  try {
    UserNumberOfBox(QStringLiteral("1.125"), QStringLiteral("Dose impiegata (ha)"));
    FAIL() << "no error";
  } catch (const VekError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Il valore \"1.125\" inserito in \"Dose impiegata (ha)\" "
                                          "si può leggere come 1,125 oppure come 1125. Scrivere "
                                          "\"1,125\" con la virgola decimale oppure \"1125\" senza "
                                          "separatore."));
  }
}

// QuantityEntry returns the text to show and a refusal message, which is empty when the entry is
// accepted.
TEST(UserNumber, AQuantityBoxShowsTheNumberAsReadOrKeepsARefusedText) {
  struct Case {
    const char *typed;
    const char *shown;
    bool refused;
  };
  // An accepted number is rewritten: grouping dots go, the decimal sign becomes a comma and
  // trailing zeros drop, so " 2,50 " shows as "2,5". A refused text stays exactly as typed. Blanks
  // count as an empty box, not a refusal, and negative numbers are accepted. The sixteen-digit
  // case must appear in full, without an exponent.
  const Case cases[] = {
      {"1,125", "1,125", false}, {"1.5", "1,5", false},
      {"0.125", "0,125", false}, {"1.234,5", "1234,5", false},
      {"1234", "1234", false},   {" 2,50 ", "2,5", false},
      {"", "", false},           {"  ", "", false},
      {"1.125", "1.125", true},  {"abc", "abc", true},
      {"1e309", "1e309", true},  {"-1", "-1", false},
      {"0", "0", false},         {"1.234.567.890.123.456", "1234567890123456", false},
  };
  for (const Case &c : cases) {
    const NumberEntry entry = QuantityEntry(QString::fromUtf8(c.typed), QStringLiteral("Dose"));
    EXPECT_EQ(entry.shown, QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(!entry.refusal.isEmpty(), c.refused) << c.typed;
  }
}

TEST(UserNumber, ABoxIsEmptyANumberOrAMessageNamingIt) {
  // A blank box gives no value and does not throw, so callers must test the result before
  // dereferencing it.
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
  // 0.1 + 0.2 is stored as slightly more than 0.3 and must still give "0,3", while 1234567.5 must
  // keep all eight digits, without grouping or exponent.
  const std::pair<double, const char *> cases[] = {
      {360, "360"},       {22.5, "22,5"},           {0.125, "0,125"}, {2.7800000000000002, "2,78"},
      {0.1 + 0.2, "0,3"}, {1234567.5, "1234567,5"}, {-0.05, "-0,05"}, {0, "0"}};
  for (const auto &[value, text] : cases)
    EXPECT_EQ(GeneralNumberText(value), QString::fromLatin1(text)) << text;
}
