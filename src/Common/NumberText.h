#pragma once
// Numbers and dates as the Italian user interface writes them: decimal
// comma, dates day first.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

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

// dd/MM/yyyy and dd/MM/yyyy hh:mm:ss.
QString DateText(const QDate &date);
QString DateTimeText(const QDateTime &dateTime);
