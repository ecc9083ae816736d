#pragma once
// How the register's values are written in both engines: dates as ISO text
// ('yyyy-MM-dd'), date-times as local ISO text without a zone
// ('yyyy-MM-ddTHH:mm:ss'), the rows' stamps as UTC ISO text
// ('yyyy-MM-ddTHH:mm:ssZ'), numbers as double precision, flags as 0/1.
// The same text in both engines lets one set of statements compare and
// order dates (a season is 'YYYY-01-01' to 'YYYY-12-31T23:59:59').
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

QVariant RegisterText(const QString &text);
QVariant RegisterDate(const QDate &date);               // null when invalid
QVariant RegisterDateTime(const QDateTime &dateTime);   // local time; null when invalid
QVariant RegisterStampTime(const QDateTime &dateTime);  // UTC
// VekError naming the field for a number that is not finite.
QVariant RegisterNumber(double value, const QString &field);

QDate RegisterDateFrom(const QVariant &value);
QDateTime RegisterDateTimeFrom(const QVariant &value);   // local
QDateTime RegisterStampTimeFrom(const QVariant &value);  // UTC

// The first and last instant of a calendar year, as stored date-times.
QString RegisterSeasonStart(int year);
QString RegisterSeasonEnd(int year);

// The key a name is unique by: trimmed, in one Unicode form, case-folded.
QString RegisterNameKey(const QString &name);
