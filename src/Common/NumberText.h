#pragma once
// Numbers and dates as the Italian user interface writes them: decimal
// comma, dates day first.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>

// The locale of every displayed number and date (Italian, whatever the
// machine's own locale is).
const QLocale &DisplayLocale();

// Shortest general form with the decimal comma and no thousands separator:
// 360, 22,5, 0,125.
QString GeneralNumberText(double value);

// A number written with a display format in the usual picture notation:
// '0' a digit always written, '#' a digit written when significant, '.' the
// decimal separator position, ',' anywhere before it asks for thousands
// separators; the text before the first and after the last picture
// character is kept ("0.00 kg" → "1,50 kg"). A blank format gives the
// general form.
QString FormatNumber(const QString &format, double value);

// The picture of a quantity written with its own decimals: at least two,
// more (up to six) when the value has them, so that nothing is rounded
// away: 25 → "25,00", 0,125 → "0,125", 1234,5 → "1.234,50".
inline QString OwnDecimalsFormat() {
  return QStringLiteral("#,0.00####");
}

// A number as an Italian user types it: optional sign, digits and the
// decimal comma; a dot followed by exactly three digits groups thousands
// ("1.500" is 1500, "1.234.567,5" is 1234567,5), any other dot is the
// decimal point ("1.5" is 1,5). A dot groups only after a proper first
// group (one to three digits, not starting with 0), so "0.125" stays
// 0,125 and "1234.567" stays 1234,567. No blanks inside, no exponent.
// False for a blank text and for anything that is not such a number.
bool ParseUserNumber(const QString &text, double &value);
// The number typed in a box: empty for a blank text; VekError naming the box
// (its caption) when the text is not a number, so no box silently counts 0.
std::optional<double> UserNumberOfBox(const QString &text, const QString &boxCaption);
// The message of a box whose text is not a number.
QString NotANumberMessage(const QString &text, const QString &boxCaption);

// dd/MM/yyyy and dd/MM/yyyy hh:mm:ss.
QString DateText(const QDate &date);
QString DateTimeText(const QDateTime &dateTime);
