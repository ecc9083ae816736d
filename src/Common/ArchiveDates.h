#pragma once
// Dates as the archive gives them: a date, a date-time, or ISO text on the
// embedded engine (which keeps dates as text).
#include <QDate>
#include <QString>
#include <QVariant>

// The day of the value; null when there is none or it is not a date.
QDate ArchiveDateOf(const QVariant &value);

// The day as the grids show dates (dd/MM/yyyy); empty when there is none.
QString ArchiveDateText(const QVariant &value);
