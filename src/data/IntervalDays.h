#pragma once
// The pre-harvest interval range of the product and substance filters:
// two day boxes ("Intervallo di sicurezza da ... gg a ... gg") whose values
// bound the interval of the listed uses (i.CARENZA).
#include <QString>
#include <QStringList>

#include "data/FilterControls.h"

// The entry check of a day box: blank (no value) and whole or decimal days
// not below 0 are accepted (an empty text is returned); anything else gets
// "Inserire un valore numerico positivo.", and the box is cleared.
QString ValidateIntervalDays(const QString &text);

// The days of a filled box as the digits the statement gets; VekError with
// the entry check's message when they are not a number.
QString IntervalDaysText(const QString &text);

// The conditions and the description of the range: a missing lower bound
// counts as 0 days.
void AddIntervalDaysFilter(PageFilter &filter, const QString &from, const QString &to);

// "Intervallo di Sicurezza: da <from> a <to> giorni.", none for 1 and 0.
QStringList IntervalDaysReportLines(const QString &from, const QString &to);

// The filter control of a page's two day boxes; it is filled when the upper
// bound is.
template <class State, class Result>
FilterControl<State, Result> IntervalDaysControl(QString State::*from, QString State::*to,
                                                 int reportOrder) {
  return {.filled = [to](const State &s) { return !IsBlank(s.*to); },
          .compose = [from, to](const State &s,
                                Result &r) { AddIntervalDaysFilter(r.filter, s.*from, s.*to); },
          .reportOrder = reportOrder,
          .report = [from, to](const State &s) { return IntervalDaysReportLines(s.*from, s.*to); }};
}
