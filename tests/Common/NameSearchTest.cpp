// The words of a name search: as typed, one empty word for blanks in a row,
// and no more than twenty words, refused with a message before any
// statement is made.
#include <gtest/gtest.h>

#include "Common/NameSearch.h"
#include "Common/VekError.h"

namespace {

QString repeatedWords(int count) {
  QStringList words;
  for (int i = 0; i < count; ++i) words << QStringLiteral("w%1").arg(i);
  return words.join(QLatin1Char(' '));
}

}  // namespace

TEST(NameSearch, WordsAsTypedWithOneEmptyWordForBlanksInARow) {
  const struct {
    QString typed;
    QStringList words;
  } cases[] = {
      {"calcio", {"calcio"}},
      {"calcio  NP-K", {"calcio", "", "NP-K"}},
      {"a    b  c", {"a", "", "b", "c"}},
      {" a", {"", "a"}},
      {QString(5000, QLatin1Char(' ')), {""}},
      {QString(10000, QLatin1Char('x')), {QString(10000, QLatin1Char('x'))}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(NameSearchWords(c.typed), c.words) << c.typed.left(40).toStdString();
}

TEST(NameSearch, TwentyWordsAreTakenAndMoreAreRefused) {
  EXPECT_EQ(NameSearchWords(repeatedWords(20)).size(), 20);
  EXPECT_EQ(NameSearchWords(repeatedWords(20) + "   ").size(), 21) << "blanks are no words";
  for (const int count : {21, 2500}) {
    try {
      NameSearchWords(repeatedWords(count));
      ADD_FAILURE() << count << " words were taken";
    } catch (const VekError &error) {
      EXPECT_EQ(error.message(),
                QStringLiteral("La ricerca per nome accetta al massimo 20 parole (ne sono state "
                               "scritte %1): togliere le parole in più.")
                    .arg(count));
    }
  }
}
