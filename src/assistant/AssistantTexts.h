#pragma once
// Texts and small computations of the treatment assistant: the warning of
// the product check, the first useful harvest date, the window of the
// pre-harvest interval and the export title.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// The warning of CheckProdottoAss: "ATTENZIONE. Il prodotto <name>"
// followed by " non è autorizzato in agricoltura biologica" (no full stop)
// and/or " non risulta impiegabile per la coltura <crop>.", joined with
// " e"; empty when neither holds.
QString ProductCheckMessage(const QString &productName, const QString &cropName, bool notOrganic,
                            bool notUsableOnCrop);

// The days of an interval text when it is a plain number of days (0 or
// more, as CarenzaText writes a single field value); none for "-", the
// field/greenhouse pairs and the special codes.
std::optional<int> IntervalDays(const QString &intervalText);

// The first useful harvest date: the day of the treatment plus the interval
// days, counted in calendar days (a change to or from daylight saving time
// in between moves nothing); none without a treatment date or without a
// plain number of days.
std::optional<QDate> FirstHarvestDate(const QDateTime &treatment, const QString &intervalText);

// The body of the window "IS e prima data utile di raccolta" (btnVisIS):
// product, crop, adversity, treatment date and time, interval, and the
// first harvest date in bold when there is one. The names and the interval
// go in escaped (HtmlText).
QString IntervalInfoHtml(const QString &productName, const QString &cropName,
                         const QString &adversityName, const QDateTime &treatment,
                         const QString &intervalText);
inline QString IntervalInfoCaption() {
  return QStringLiteral("IS e prima data utile di raccolta");
}

// A text of several lines (the label limits, a note) as one line of a grid
// cell: its lines trimmed, blank ones left out, joined with "; ".
QString OneLineText(const QString &text);

// "Assistente_Trattamenti_" followed by the moment as yyMMddHHmm.
QString PlanExportTitle(const QDateTime &moment);

// The question of "Elimina tutto".
inline QString DeleteAllQuestion() {
  return QStringLiteral("Eliminare tutte le righe inserite?");
}

// The info text of the column options page.
QString ColumnOptionsInfoText();
