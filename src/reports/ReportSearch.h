#pragma once
// Finding a text in a laid-out report: the preview's search box moves to
// the next page that holds it. The pages are given as the texts printed on
// each (the band engine gives them, reports/widgets/BandReportPainter.h).
#include <QString>
#include <QStringList>
#include <vector>

// True when a printed text holds the searched one, without regard to case;
// never for a blank search.
bool HoldsSearchText(const QString &printed, const QString &text);

// The first page (0-based) after fromPage that holds the text, going on
// from the first page when no later one does (so the same search again
// goes round); fromPage itself comes last. -1 when no page holds it or the
// text is blank. fromPage -1 starts at the first page.
int NextPageHolding(const std::vector<QStringList> &pageTexts, const QString &text, int fromPage);

// "Testo non trovato."
QString SearchTextNotFound();
