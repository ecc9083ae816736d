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
// decimal comma; a dot groups thousands where only that reading fits
// ("1.234.567,5" is 1234567,5, "1.234.567" is 1234567), any other dot is
// the decimal point ("1.5" is 1,5, "0.125" 0,125, "1234.567" 1234,567).
// One dot and no comma before exactly three digits, after a proper first
// group (one to three digits, not starting with 0), reads both ways: "1.125"
// is 1,125 typed with the keypad's dot or 1125 with a thousands dot. Such a
// text is ambiguous and is not taken either way. No blanks inside, no
// exponent.
enum class UserNumberKind { Blank, Number, Ambiguous, NotANumber };
struct UserNumberReading {
  UserNumberKind kind = UserNumberKind::Blank;
  double value = 0;  // the number (kind Number)
  // The two readings of an ambiguous text: the dot as the decimal point,
  // and as a thousands separator.
  double decimalReading = 0;
  double thousandsReading = 0;
};
UserNumberReading ReadUserNumber(const QString &text);
// True and the value only for a text that is a number (not blank, not
// ambiguous).
bool ParseUserNumber(const QString &text, double &value);
// The number typed in a box: empty for a blank text; VekError naming the box
// (its caption) when the text is not a number or is ambiguous, so no box
// silently counts 0 or a thousand times the value meant.
std::optional<double> UserNumberOfBox(const QString &text, const QString &boxCaption);
// The message of a box whose text is not a number.
QString NotANumberMessage(const QString &text, const QString &boxCaption);
// The message of a box whose text reads two ways (ReadUserNumber says
// Ambiguous): both readings, written the two unambiguous ways.
QString AmbiguousNumberMessage(const QString &text, const QString &boxCaption);

// What a box that takes a quantity does with the text the user leaves in
// it: the text it shows afterwards and, for a refused text, the message.
struct NumberEntry {
  QString shown;    // the number as read, in the Italian form; a refused text stays
  QString refusal;  // empty when the text is accepted
};
// The entry of a quantity box: blank stays blank, a number is shown as the
// program read it (decimal comma, no thousands dots: "1.234,5" becomes
// "1234,5", "1.5" becomes "1,5"), anything else is refused with its message.
NumberEntry QuantityEntry(const QString &text, const QString &boxCaption);

// dd/MM/yyyy and dd/MM/yyyy hh:mm:ss.
QString DateText(const QDate &date);
QString DateTimeText(const QDateTime &dateTime);
