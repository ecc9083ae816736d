/*
 * Draws a hazard diamond with a two-digit number into an RGBA buffer and encodes such buffers as
 * PNG. PictogramPng starts from a transparent square, paints the diamond and then the digits over
 * it, and hands the pixels to EncodePngRgba. That function puts a filter byte before each row,
 * compresses the rows and wraps header, data and end mark in chunks, each with its own length and
 * checksum.
 */
#include "PictogramImage.h"

#include <QtEndian>
#include <array>
#include <cstdlib>

namespace {

// The table is built on the first call and then reused, so each byte costs one lookup instead of
// eight shift steps.
quint32 crc32(const QByteArray &bytes) {
  static const std::array<quint32, 256> table = [] {
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  quint32 c = 0xFFFFFFFFu;
  for (char b : bytes) c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void appendBigEndian(QByteArray &out, quint32 value) {
  char bytes[4];
  qToBigEndian(value, bytes);
  out.append(bytes, 4);
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data) {
  // The length counts the data alone, while the checksum also covers the four type letters: the
  // empty IEND has length 0 but still a checksum over its name.
  appendBigEndian(png, quint32(data.size()));
  QByteArray typed(type, 4);
  typed += data;
  png += typed;
  appendBigEndian(png, crc32(typed));
}

// 5 × 7 glyphs of the digits, one byte per row, bit 4 = leftmost column.
constexpr std::array<std::array<quint8, 7>, 10> kDigits{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
}};

}  // namespace

QByteArray EncodePngRgba(int width, int height, const QByteArray &rgba) {
  QByteArray raw;
  raw.reserve(height * (width * 4 + 1));
  for (int y = 0; y < height; ++y) {
    raw.append(char(0));  // filter type: none
    raw.append(rgba.constData() + y * width * 4, width * 4);
  }
  QByteArray header;
  appendBigEndian(header, quint32(width));
  appendBigEndian(header, quint32(height));
  header.append(char(8));  // bit depth
  header.append(char(6));  // colour type RGBA
  header.append(3, char(0));

  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", qCompress(raw, 9).mid(4));  // zlib stream without Qt's length prefix
  appendChunk(png, "IEND", QByteArray());
  return png;
}

QByteArray PictogramPng(int number, int size) {
  QByteArray rgba(size * size * 4, char(0));
  auto put = [&](int x, int y, quint8 r, quint8 g, quint8 b) {
    if (x < 0 || y < 0 || x >= size || y >= size) return;
    char *p = rgba.data() + (y * size + x) * 4;
    p[0] = char(r), p[1] = char(g), p[2] = char(b), p[3] = char(255);
  };
  const int c = size / 2;
  const int radius = size / 2 - 1;
  const int border = qMax(3, size / 12);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Adding horizontal and vertical distance gives a diamond. At size 64 the centre is 32, the
      // radius 31 and the border 5: up to 26 is white, 27 to 31 red, and the rest stays
      // transparent.
      const int d = std::abs(x - c) + std::abs(y - c);
      if (d <= radius - border)
        put(x, y, 255, 255, 255);
      else if (d <= radius)
        put(x, y, 220, 0, 0);
    }
  // The number "0n" in black in the middle of the diamond.
  const int scale = qMax(1, size / 24);
  const int glyphWidth = 5 * scale;
  // At size 64 scale is 2: two glyphs of 10 and a gap of 2 make 22 wide and 14 high, so left is 21
  // and top 25.
  const int left = c - (2 * glyphWidth + scale) / 2;
  const int top = c - (7 * scale) / 2;
  const int digits[2] = {0, qBound(0, number, 9)};
  for (int g = 0; g < 2; ++g)
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (kDigits[size_t(digits[g])][size_t(row)] & (0x10 >> col))
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
              put(left + g * (glyphWidth + scale) + col * scale + dx, top + row * scale + dy, 0, 0,
                  0);
  return EncodePngRgba(size, size, rgba);
}
