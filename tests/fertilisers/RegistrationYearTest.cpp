// The registration year of the fertiliser filter: four digits from 1900 to
// next year, anything else refused as typed, and a refused year stops the
// run instead of running without it.
#include <gtest/gtest.h>

#include "Common/VekError.h"
#include "fertilisers/FertiliserFilterComposer.h"
#include "fertilisers/RegistrationYear.h"

namespace {

const QDate kToday(2026, 12, 18);

QString refusal(const char *typed) {
  return QStringLiteral(
             "L'anno \"%1\" non è valido: scrivere un anno di quattro cifre dal 1900 "
             "al 2027.")
      .arg(QString::fromUtf8(typed).trimmed());
}

}  // namespace

TEST(RegistrationYear, FourDigitsFrom1900ToNextYearOthersRefusedAsTyped) {
  struct Case {
    const char *typed;
    const char *shown;  // the box's text after the entry
    bool refused;
  };
  const Case cases[] = {
      {"", "", false},         {"2015", "2015", false},  {" 1900 ", "1900", false},
      {"2027", "2027", false}, {"2028", "2028", true},   {"1899", "1899", true},
      {"-1", "-1", true},      {"1e309", "1e309", true}, {"1.125", "1.125", true},
      {"1,5", "1,5", true},    {"215", "215", true},     {"02015", "02015", true},
      {"abc", "abc", true},    {"0", "0", true},         {"20 15", "20 15", true},
  };
  for (const Case &c : cases) {
    const NumberEntry entry = RegistrationYearEntry(QString::fromUtf8(c.typed), kToday);
    EXPECT_EQ(entry.shown, QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(entry.refusal, c.refused ? refusal(c.typed) : QString()) << c.typed;
  }
}

TEST(RegistrationYear, ARefusedYearStopsTheFilterWithItsMessage) {
  for (const char *typed : {"-1", "1e309", "1.125", "1,5", "20x5"}) {
    FertiliserFilterState s;
    s.today = kToday;
    s.edAnnoFert = QString::fromUtf8(typed);
    try {
      FertiliserFilterComposer().compose(s);
      ADD_FAILURE() << typed << ": composed";
    } catch (const VekError &error) {
      EXPECT_EQ(error.message(), refusal(typed)) << typed;
    }
  }
}
