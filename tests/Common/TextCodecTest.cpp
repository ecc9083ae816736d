#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "Common/TextCodec.h"
#include "Common/VekError.h"

namespace {

// The 102 characters in some order of their own (a fixed shuffle).
QString testAlphabet(quint32 seed) {
  QString chars(QLatin1Char(' '));
  for (char c = '!'; c <= '~'; ++c) chars += QLatin1Char(c);
  chars += QString::fromUtf8("àèéìòù°");
  QRandomGenerator rng(seed);
  for (int i = chars.size() - 1; i > 0; --i) {
    const int j = int(rng.bounded(i + 1));
    const QChar t = chars[i];
    chars[i] = chars[j];
    chars[j] = t;
  }
  return chars;
}

const QString kAlphabet = testAlphabet(7);

}  // namespace

TEST(TextCodec, RoundTripKeepsLengthAndText) {
  QString longText;
  for (int i = 0; i < 3; ++i) longText += kAlphabet;  // 306 characters, every position kind
  const QString texts[] = {QStringLiteral("SOLFATO DI RAME"), QString::fromUtf8("Perché 20° più"),
                           longText, QStringLiteral("a")};
  for (const QString &plain : texts) {
    const QString stored = EncodeText(plain, kAlphabet);
    EXPECT_EQ(stored.size(), plain.size());
    for (QChar c : stored) {
      EXPECT_GE(c.unicode(), 33);
      EXPECT_LE(c.unicode(), 230);
    }
    EXPECT_EQ(DecodeText(stored, kAlphabet), plain);
  }
}

TEST(TextCodec, SameCharacterDiffersByPositionAndOrderMatters) {
  const QString stored = EncodeText(QStringLiteral("aaa"), kAlphabet);
  EXPECT_NE(stored[0], stored[1]);
  EXPECT_NE(stored[1], stored[2]);
  EXPECT_NE(DecodeText(stored, testAlphabet(8)), QStringLiteral("aaa"));
}

TEST(TextCodec, CharactersOutsideTheAlphabetBecomeBlanks) {
  const QString stored = EncodeText(QString::fromUtf8("aç\tb"), kAlphabet);
  EXPECT_EQ(DecodeText(stored, kAlphabet), QStringLiteral("a  b"));
}

TEST(TextCodec, InvalidStoredCharacters) {
  const QString stored = EncodeText(QStringLiteral("abcdef"), kAlphabet);
  // Position 1 has base 64: code 64 gives index 0, out of range.
  QString lastBad = stored;
  lastBad[5] = QChar(1);
  EXPECT_EQ(DecodeText(lastBad, kAlphabet), QString());
  QString middleBad = stored;
  middleBad[2] = QChar(1);
  EXPECT_EQ(DecodeText(middleBad, kAlphabet), QStringLiteral("def"));
  QString firstBad = stored;
  firstBad[0] = QChar(64);
  EXPECT_EQ(DecodeText(firstBad, kAlphabet), QStringLiteral("bcdef"));
}

TEST(TextCodec, EmptyTexts) {
  EXPECT_EQ(EncodeText(QString(), kAlphabet), QString());
  EXPECT_EQ(DecodeText(QString(), kAlphabet), QString());
}

TEST(TextCodec, ProcessAlphabetAndBadAlphabets) {
  SetCodecAlphabet(kAlphabet);
  EXPECT_EQ(CodecAlphabet(), kAlphabet);
  EXPECT_EQ(DecodeText(EncodeText(QStringLiteral("Rame"))), QStringLiteral("Rame"));
  QString repeated = kAlphabet;
  repeated[0] = repeated[1];
  EXPECT_THROW(SetCodecAlphabet(repeated), VekError);
  EXPECT_THROW(EncodeText(QStringLiteral("x"), kAlphabet.left(101)), VekError);
  EXPECT_FALSE(CodecAlphabetProblem(kAlphabet.left(101) + QChar(0xe7)).isEmpty());
  EXPECT_EQ(CodecAlphabet(), kAlphabet);  // a refused alphabet leaves the old one
}
