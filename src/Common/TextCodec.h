#pragma once
// Text codec of the stored names.
//
// Substance names, commercial names and the download-server parameters are
// kept in the database in a scrambled form of the same length. Each plain
// character at 1-based position p is looked up in a "window" of the codec
// alphabet (the alphabet rotated left by p places for p up to 101, the
// alphabet itself from 102 on) and stored as the character whose code is
// base(p) + its 1-based index there, with base(p) = (p mod 3) * 32 + 32.
//
// The alphabet is 102 distinct characters: the blank, the printable ASCII
// characters "!".."~" and à è é ì ò ù °, in an order of the installation's
// own. It comes from the installation configuration (InstallConfig::apply()
// sets it at program start); texts written with one order can be read only
// with the same order.
//
// The stored form is a QString whose characters are Latin-1 code points
// (the single bytes of the stored text), so it goes to and from the embedded
// archive unchanged. SQL Server keeps the same bytes in single-byte
// Windows-1252 columns, and its driver hands them back as the Windows-1252
// characters of the bytes (0x80 as "€", 0x92 as "’"). The decoder reads
// such a character as its byte, so the stored form decodes alike from both
// engines; the plain text of the other columns keeps its real characters.
// Statements going to the server carry stored forms the other way round
// (StoredFormsForServer()).
#include <QString>

constexpr int kCodecAlphabetLength = 102;

// An empty text when the alphabet is well formed, else what is wrong with it
// (never the alphabet itself).
QString CodecAlphabetProblem(const QString &alphabet);

// Sets the process-wide alphabet; throws VekError when it is not well formed.
void SetCodecAlphabet(const QString &alphabet);
// The process-wide alphabet; empty until SetCodecAlphabet() ran.
QString CodecAlphabet();

// Plain text → stored form, and back, with the process-wide alphabet
// (VekError when none was set).
QString EncodeText(const QString &plain);
QString DecodeText(const QString &stored);

// The same with an explicit alphabet (tests and tools such as the archive
// builder); VekError when the alphabet is not well formed.
QString EncodeText(const QString &plain, const QString &alphabet);
QString DecodeText(const QString &stored, const QString &alphabet);

// A statement text as the server must receive it: the bytes 0x80-0x9F of
// the stored forms it quotes become their Windows-1252 characters, which the
// server stores as those bytes. Every other character is left as it is.
QString StoredFormsForServer(const QString &statement);
