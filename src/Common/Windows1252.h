#pragma once
// Windows-1252, the single-byte character set of settings files written on
// Windows and of the text columns of the SQL Server archive.
//
// Bytes 0x80-0x9F hold typographic characters (€ ‚ ƒ „ … † ‡ ˆ ‰ Š ‹ Œ Ž ‘ ’
// “ ” • – — ˜ ™ š › œ ž Ÿ); the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control character of the
// same code, as Windows reads them. So every byte has exactly one character
// and decoding then encoding gives the same bytes back. The other bytes are
// the Latin-1 characters of the same code.
#include <QByteArray>
#include <QChar>
#include <QString>

// The character of a byte.
QChar Windows1252Char(uchar byte);
// The byte of a character; -1 when the code page has none for it.
int Windows1252Byte(QChar character);

QString DecodeWindows1252(const QByteArray &bytes);
// The bytes of a text; false when a character has no byte (bytes is then
// left unchanged).
bool EncodeWindows1252(const QString &text, QByteArray &bytes);
