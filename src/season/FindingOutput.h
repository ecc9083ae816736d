#pragma once
// The findings of a season check as vekcheck prints them: one line each
// (text), one JSON array of objects, or CSV with a header row. The JSON
// object of a finding has parcel, treatment_date (ISO), product,
// registration_number, rule (a .. j), level (breach, warning,
// not_checked), source and message.
#include <QByteArray>
#include <QString>

#include "season/SeasonFinding.h"

QString FindingsText(const SeasonFindings &findings);
QByteArray FindingsJson(const SeasonFindings &findings);
QByteArray FindingsCsv(const SeasonFindings &findings);
// The one-line count: "2 violazioni, 3 avvisi, 1 non verificato".
QString FindingsSummary(const SeasonFindings &findings);
// CSV quoting of one field (RFC 4180): quoted when it holds a comma, a
// quote or a line break.
QString CommaCsvField(const QString &text);
