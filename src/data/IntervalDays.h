#pragma once
// The pre-harvest interval range of the product and substance filters:
// two day boxes ("Intervallo di sicurezza da ... gg a ... gg") whose values
// bound the interval of the listed uses (i.CARENZA).
#include <QString>
#include <QStringList>

#include "Common/NumberText.h"
#include "data/FilterControls.h"

// The entry check of a day box: blank (no value) and whole days from 0 to
// 99999, blanks around them trimmed, are accepted (an empty text is
// returned); a dot that reads two ways ("1.125") gets the message with both
// readings; anything else (decimals, signs, exponents, overflow) gets
// "Inserire un valore numerico positivo.", and the box is cleared.
QString ValidateIntervalDays(const QString &text);
// The same check as the box's entry: the days as their digits, or an empty
// box and the refusal.
NumberEntry IntervalDaysEntry(const QString &text);

// The days of a filled box as the digits the statement gets; VekError with
// the entry check's message when they are not whole days.
QString IntervalDaysText(const QString &text);

// The conditions and the description of the range. A missing lower bound
// counts as 0 days; a lower bound alone keeps the intervals from it up.
void AddIntervalDaysFilter(PageFilter &filter, const QString &from, const QString &to);

// "Intervallo di Sicurezza: da <from> a <to> giorni." ("da <from> giorni
// in su." for a lower bound alone), none for 1 and 0. A blank lower bound
// is written 0, as the condition counts it.
QStringList IntervalDaysReportLines(const QString &from, const QString &to);

// True when either day box of the range is filled.
bool IntervalDaysFilled(const QString &from, const QString &to);

// The filter control of a page's two day boxes.
template <class State, class Result>
FilterControl<State, Result> IntervalDaysControl(QString State::*from, QString State::*to,
                                                 int reportOrder) {
  return {.filled = [from, to](const State &s) { return IntervalDaysFilled(s.*from, s.*to); },
          .compose = [from, to](const State &s,
                                Result &r) { AddIntervalDaysFilter(r.filter, s.*from, s.*to); },
          .reportOrder = reportOrder,
          .report = [from, to](const State &s) { return IntervalDaysReportLines(s.*from, s.*to); }};
}
