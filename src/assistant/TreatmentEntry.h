#pragma once
// What the entry panel "Inserimento Trattamenti" holds: one member per
// control, named after it, with the text the lookups show beside their key.
// The panel fills it; the page data turns it into a plan row.
#include <QDateTime>
#include <QString>

#include "Common/NumberText.h"

struct TreatmentEntry {
  QString cbAssTipoAgr = QStringLiteral("C");  // farming type: C, B or I
  QString cbAssTipoAgrText;                    // its description
  QString cxAssRegioni;                        // COD_REGIONE (type I only)
  int cxAssColtura = 0;                        // ID_PV; 0 none
  QString cxAssColturaText;
  QString cxAssProdotto;  // COD_PRODOTTO
  QString cxAssProdottoText;
  QString cxAssAvversita;  // COD_AVVERSITA
  QString cxAssAvversitaText;
  QString edAssVarieta;
  QString edAssAppezzamenti;
  QString edAssSupHa;          // as typed
  QDateTime edDataInizioPrev;  // null when cleared
  QString cxAssGiustiInt;
  QString cxStadioColt;
  QString cxNote;
  QString edDoseImp;    // as typed
  QString cxAssUmDose;  // COD_UM_DOSE
  QString cxAssUmDoseText;
  QString edVolAcqua;  // as typed
  QString cxAssBbch;   // the BBCH box as typed ("60 - Fioritura", "65")
  QString edAssOperatore;
};

// The captions of the number boxes, which the messages about them name.
inline QString SurfaceBoxCaption() {
  return QStringLiteral("Superficie (Ha)");
}
inline QString DoseBoxCaption() {
  return QStringLiteral("Dose impiegata (ha)");
}
inline QString WaterBoxCaption() {
  return QStringLiteral("Vol. Acqua ad ettaro (l/ha)");
}

// The value of a number box of the entry: 0 when empty (as the plan counts
// an empty box); VekError naming the box when the text is not a number,
// reads two ways ("1.125"), is negative (no surface, dose or water volume
// is below 0) or, typed in the surface or the dose box, is 0 (a treatment
// of no surface or no dose is a slip).
double EntryBoxValue(const QString &text, const QString &boxCaption);
// The same rule as the box's entry: the number shown as it was read
// ("1.5" becomes "1,5"), or the refused text kept with its message.
NumberEntry EntryBoxEntry(const QString &text, const QString &boxCaption);
