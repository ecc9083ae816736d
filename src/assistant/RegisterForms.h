#pragma once
// What the farm and parcel windows and the BBCH box of the assistant
// accept: an area in hectares written the Italian way and above zero, an
// optional planned harvest date that exists, a BBCH stage of two digits.
// Each refusal is a VekError with the message the user reads.
#include <QDate>
#include <QString>

// The area of a parcel, e.g. "2,5" or "1.250,75"; refused when it is not a
// number or not above 0.
double ParcelAreaOf(const QString &text);

// A planned harvest date typed as dd/MM/yyyy; an empty text is no date,
// a date that does not exist (31/02/2026) is refused, never moved.
QDate PlannedHarvestOf(const QString &text);

// The stage code of the BBCH box: empty for an empty box, the two leading
// digits of "60 - Fioritura" or of "65"; anything else is refused.
QString BbchCodeOf(const QString &text);

// The caption the messages name.
inline QString BbchBoxCaption() {
  return QStringLiteral("Stadio BBCH");
}

// The request of "Aggiungi trattamento" without a parcel.
inline QString ChooseParcelMessage() {
  return QStringLiteral("Scegliere l'azienda e la particella del trattamento.");
}
