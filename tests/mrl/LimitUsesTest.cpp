// The rule of the uses of a row, over uses already in the order of the use
// table's key.
#include <gtest/gtest.h>

#include "mrl/LimitQueries.h"
#include "mrl/LimitUses.h"

namespace {

// Checks how the uses of a row fold into one LimitUse and how the statements that fetch them are
// written. use() builds one row, with the flags off and the dates empty unless given, and
// FoldLimitUses works through the rows in the order it gets them. The result depends on that
// order, so the second test requires both statements to end with the sort on the key.
LimitUseRow use(const char *type, bool differentInterval = false, QDate expiry = QDate(),
                QDate start = QDate(), bool noPfnpe = false) {
  LimitUseRow row;
  row.type = QLatin1String(type);
  row.differentInterval = differentInterval;
  row.expiry = expiry;
  row.start = start;
  row.noPfnpe = noPfnpe;
  return row;
}

}  // namespace

// "O" is written as S, and case and blanks around a letter do not matter: C, O, C, o, " D " gives
// "C,S,D". The flags are those of the last row, even when it has them off. Each date is the last
// one present, so an expiry in March survives a later row that has none.
TEST(LimitUses, LettersInTheOrderReadSeedAsSEachOnceDatesAndFlagsFromTheLastRows) {
  const QDate march(2027, 3, 31), june(2026, 6, 1);
  const struct {
    const char *name;
    std::vector<LimitUseRow> rows;
    LimitUse expected;
  } cases[] = {
      {"no use", {}, {}},
      {"seed then crop", {use("O"), use("C")}, {"S,C"}},
      {"crop then seed", {use("C"), use("O")}, {"C,S"}},
      {"each letter once", {use("C"), use("O"), use("C"), use("o"), use(" D ")}, {"C,S,D"}},
      {"a blank type adds no letter", {use(" "), use("T")}, {"T"}},
      {"flags of the last row",
       {use("C", true, march, june, true), use("D")},
       {"C,D", false, march, june, false}},
      {"the last dates present",
       {use("C", false, march), use("D", true, QDate(), june, true)},
       {"C,D", true, march, june, true}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FoldLimitUses(c.rows), c.expected);
  }
}

TEST(LimitUses, TheStatementsReadInKeyOrderAndQuoteTheCodes) {
  const QStringList codes{QStringLiteral("SA1"), QStringLiteral("X'Y")};
  const QString uses = LimitUseIndex::UsesStatement(codes).join(QLatin1Char('\n'));
  EXPECT_TRUE(uses.contains(QStringLiteral(" where i.CODICE_PA in ('SA1', 'X''Y')")));
  EXPECT_TRUE(uses.endsWith(QStringLiteral(" order by i.ID_IMPIEGO_PA")));
  // Too many codes: every substance is read.
  EXPECT_FALSE(
      LimitUseIndex::UsesStatement(codes, 1).join(QString()).contains(QStringLiteral("where")));
  const QString perRow =
      LimitUseStatement(QStringLiteral("X'Y"), 42, false).join(QLatin1Char('\n'));
  EXPECT_TRUE(perRow.contains(QStringLiteral(" and i.CODICE_PA = 'X''Y'")));
  EXPECT_TRUE(perRow.contains(
      QStringLiteral(" and (i.ID_PV in (select ID_PV from dbo.GET_LISTA_PV_PADRE(42 )))")));
  EXPECT_TRUE(perRow.contains(QStringLiteral("coalesce(i.REVOCATO, 'False') = 'False'")));
  EXPECT_TRUE(perRow.endsWith(QStringLiteral(" order by i.ID_IMPIEGO_PA")));
  // With true as the last argument the condition on REVOCATO is left out, so revoked uses are read
  // as well.
  EXPECT_FALSE(LimitUseStatement(QStringLiteral("SA1"), 42, true)
                   .join(QString())
                   .contains(QStringLiteral("i.REVOCATO")));
}
