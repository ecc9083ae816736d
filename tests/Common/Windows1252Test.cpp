#include <gtest/gtest.h>

#include "Common/Windows1252.h"

TEST(Windows1252, EveryByteHasOneCharacterAndComesBack) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all += char(b);
  const QString text = DecodeWindows1252(all);
  ASSERT_EQ(text.size(), 256);
  QByteArray back;
  ASSERT_TRUE(EncodeWindows1252(text, back));
  EXPECT_EQ(back, all);
  struct Case {
    uchar byte;
    char16_t character;
  };
  const Case cases[] = {{0x41, u'A'}, {0x80, u'€'},   {0x81, 0x0081}, {0x92, u'’'},
                        {0x9F, u'Ÿ'}, {0xA0, 0x00A0}, {0xE0, u'à'},   {0xFF, u'ÿ'}};
  for (const Case &c : cases) {
    EXPECT_EQ(Windows1252Char(c.byte).unicode(), c.character) << int(c.byte);
    EXPECT_EQ(Windows1252Byte(QChar(c.character)), int(c.byte)) << int(c.byte);
  }
}

TEST(Windows1252, CharactersOutsideTheCodePageAreRefused) {
  QByteArray bytes("kept");
  EXPECT_FALSE(EncodeWindows1252(QStringLiteral("Ωmega"), bytes));
  EXPECT_EQ(bytes, QByteArray("kept"));
  EXPECT_EQ(Windows1252Byte(QChar(0x0080)), -1);
  EXPECT_EQ(Windows1252Byte(QChar(0x2126)), -1);
}
