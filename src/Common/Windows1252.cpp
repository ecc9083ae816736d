/*
 * Maps bytes and characters through one 32-entry table: decoding indexes it, encoding searches it,
 * and codes outside 0x80-0x9F pass unchanged.
 */
#include "Common/Windows1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80-0x9F; the undefined ones keep their code.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

QChar Windows1252Char(uchar byte) {
  if (byte >= 0x80 && byte <= 0x9F) return QChar(kHighControls[byte - 0x80]);
  return QChar(byte);
}

int Windows1252Byte(QChar character) {
  const char16_t code = character.unicode();
  // Characters U+0080 to U+009F are left to the search: U+0081 is in the table and gives 0x81,
  // U+0080 is not and gives -1. The euro sign, at i = 0, gives 0x80.
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return code;
  for (int i = 0; i < int(kHighControls.size()); ++i)
    if (kHighControls[size_t(i)] == code) return 0x80 + i;
  return -1;
}

QString DecodeWindows1252(const QByteArray &bytes) {
  QString text;
  text.reserve(bytes.size());
  // Plain char may be signed; without the cast to uchar, byte 0x80 could arrive as a negative
  // number.
  for (const char byte : bytes) text += Windows1252Char(uchar(byte));
  return text;
}

bool EncodeWindows1252(const QString &text, QByteArray &bytes) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar character : text) {
    const int byte = Windows1252Byte(character);
    if (byte < 0) return false;
    out += char(byte);
  }
  bytes = out;
  return true;
}
