#pragma once
// The label limits of one label-dose record as the plan's "Vincoli" text
// (BuildTestoVincoli), and the silent choice of that text for a new plan
// row (GetVincoliDosi without a window).
#include <QDate>
#include <QString>

class MemTable;

// What the text reads from a label-dose record (the rows of the label-dose
// dialog's query: DOSI with its product and unit names).
struct LabelDoseLimits {
  double doseMax = 0;  // DOSE_MAX
  QString doseUnit;    // DECO_UM_DOSE
  double doseMax2 = 0;
  QString doseUnit2;
  int maxTreatments = 0;     // NUM_MAX_INT
  QString treatmentsPeriod;  // RIF_MAX_TRATT: C A S D T
  int intervalMin = 0;       // INTERV_TRATT
  int intervalMax = 0;       // INTERV_TRATT_MAX
  double quantityMax = 0;    // QTA_MAX
  QString quantityUnit;      // DECO_UM_QTA_MAX
  QDate doseExpiry;          // SCADENZA_DOSI
  bool emergency = false;    // AUT_EMERGENZA
  bool organic = false;      // BIO of the product
  bool bufferZone = false;   // BUFFERZONE of the product
};

// The limits of a record of the dose rows (nulls count as 0 / false).
LabelDoseLimits LabelDoseLimitsOf(const MemTable &doses, int record);

// The dose of a label-dose record that the entry takes when the user picks
// the record in the dose dialog: the label's maximum (DOSE_MAX), the
// minimum when it gives no maximum, 0 when it gives neither; with its unit
// (COD_UM_DOSE).
struct LabelDose {
  double dose = 0;
  QString unitCode;
};
LabelDose LabelDoseOf(const MemTable &doses, int record);

// The parts present, in this order, each after the first on a new line
// (CR LF) and the first without one: "Dose max: ", "Dose max2: ", "N Max
// tratt: " with the period (C Ciclo, A Anno, S Stagione, D 2 Anni, T 3
// Anni, without regard to case), "Intervallo trattamenti: " with " - " and
// the upper bound when there is one, "Quantità max: ", "Scadenza dose: ",
// "Autorizzazione d'emergenza", the organic line (always there, so the text
// is never empty) and "Distanze di sicurezza presenti in etichetta".
// Numbers in the shortest form with the decimal comma, dates dd/MM/yyyy.
QString BuildTestoVincoli(const LabelDoseLimits &limits);

// The text a new plan row gets without asking: the limits of the one
// label-dose record, the placeholder "clicca per calcolare vincoli..." and
// the multiple mark when there are several, nothing when there is none.
// Records are counted by their ID_DOSE: a record listed twice (once per
// matching use row) is still one record.
struct SilentLabelLimits {
  QString text;
  bool multiple = false;
};
SilentLabelLimits SilentLabelLimitsOf(const MemTable &doses);
QString MultipleLimitsPlaceholder();
