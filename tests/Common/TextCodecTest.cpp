#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <algorithm>

#include "Common/TextCodec.h"
#include "Common/VekError.h"
#include "Common/Windows1252.h"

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

// The server returns each stored byte as its Windows-1252 character (0x80 as
// "€"), the embedded archive as its Latin-1 code point: every byte from 32
// to 255, at positions of each base and of the unrotated window, decodes
// alike from both.
TEST(TextCodec, EveryStoredByteReadsAlikeFromTheServer) {
  const QString valid = EncodeText(QString(110, u'a'), kAlphabet);
  for (const int p : {1, 2, 3, 102, 103, 104}) {
    int decodedHigh = 0;
    for (int byte = 32; byte <= 255; ++byte) {
      QString embedded = valid.left(p);
      embedded[p - 1] = QChar(byte);
      QString server = embedded;
      server[p - 1] = Windows1252Char(uchar(byte));
      const QString plain = DecodeText(embedded, kAlphabet);
      EXPECT_EQ(DecodeText(server, kAlphabet), plain) << "byte " << byte << " position " << p;
      if (byte >= 0x80 && byte <= 0x9F && plain.size() == p) ++decodedHigh;
    }
    // Bytes 128-159 are valid stored characters at the positions of base
    // 64 and 96, so the comparison above covers real decodings.
    if (p % 3 != 0) EXPECT_EQ(decodedHigh, 32) << p;
  }
}

TEST(TextCodec, StoredFormsTravelToTheServerAndBack) {
  QString plain;
  for (int i = 0; i < 3; ++i) plain += kAlphabet;
  const QString stored = EncodeText(plain, kAlphabet);
  const QByteArray bytes = stored.toLatin1();
  ASSERT_TRUE(std::any_of(bytes.begin(), bytes.end(),
                          [](char b) { return uchar(b) >= 0x80 && uchar(b) <= 0x9F; }));
  // Quoted in a statement for the server, the stored form becomes the
  // server's characters of the same bytes...
  const QString statement = StoredFormsForServer("NOME = '" + stored + "'");
  const QString server = statement.mid(8, stored.size());
  QByteArray sent;
  ASSERT_TRUE(EncodeWindows1252(server, sent));
  EXPECT_EQ(sent, bytes);
  EXPECT_EQ(StoredFormsForServer(QStringLiteral("Attività ’€")), QStringLiteral("Attività ’€"));
  // ... and the bytes the server keeps read back as the plain text.
  EXPECT_EQ(DecodeText(DecodeWindows1252(bytes), kAlphabet), plain);
}
