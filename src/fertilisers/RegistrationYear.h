#pragma once
// The registration year of the fertiliser filter ("Anno Reg."): four digits
// from 1900 to the year after the current one. Anything else is refused as
// typed, so "-1", "1e309" or "1,5" never become another year.
#include <QDate>
#include <QString>

#include "Common/NumberText.h"

// The refusal of a year box text; empty for a blank text and for a year.
QString RegistrationYearRefusal(const QString &text, const QDate &today);

// The year of a filled box; VekError with the refusal otherwise.
int RegistrationYearOf(const QString &text, const QDate &today);

// The box's entry: the year without the blanks around it, or the refused
// text kept as typed and its message.
NumberEntry RegistrationYearEntry(const QString &text, const QDate &today);
