#pragma once
// The treatment plan tmpAssTratt: an in-memory table of treatments in
// insertion order, never written to the database; it leaves the program
// only through the spreadsheet export.
//
// Invariants: after any change of DOSE_HA or SUPERFICIE_HA in a row,
// QUANTITA_TOT of that row is their product (a null operand counts as 0);
// after a change of DATA_TRATT, DATA_PRIMA_RACC is the first harvest date
// of the new day and the row's interval (none when either is missing).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

class MemTable;

// The display formats of the plan's numbers: two decimals, and more when
// the value has them (a dose of 0,125 l/ha shows as typed, not as 0,13).
QString PlanQuantityFormat();  // SUPERFICIE_HA, QUANTITA_TOT, DOSE_HA
QString PlanWaterFormat();     // VOLUME_ACQUA_HA

// The values of LIVELLO_CONTROLLO: the worst level of a row's findings.
enum class PlanCheckMark { None = 0, Breach = 1, Warning = 2, NotChecked = 3 };

// Adds the plan's fields, in declaration order, with their labels, sizes,
// formats, the recomputation of the total on DOSE_HA and SUPERFICIE_HA and
// that of the first harvest date on DATA_TRATT.
void DefinePlanTable(MemTable &plan);

// dose × surface, without the binary noise of the product (0,1 × 3 is 0,3).
double QuantityTotal(double dose, double surface);
// QUANTITA_TOT := DOSE_HA × SUPERFICIE_HA of the record being edited
// (CalcQuantitaTot).
void CalcQuantitaTot(MemTable &plan);

// DATA_PRIMA_RACC := the first harvest date of DATA_TRATT and IS of the
// record being edited (null when there is none).
void CalcDataPrimaRacc(MemTable &plan);

// One new plan row as actAggiungiTratt fills it.
struct PlanRow {
  QString productCode;               // COD_PRODOTTO
  std::optional<int> cropId;         // ID_PV, when a crop is chosen
  QString adversityCode;             // COD_AVVERSITA, when one is chosen
  QDateTime treatment;               // DATA_TRATT (null when the date was cleared)
  QString crop, product, adversity;  // the names the lookups show
  QString registrationNumber;        // NUM_REG
  QString cropStage, justification, plots, notes, variety;
  double surface = 0;  // SUPERFICIE_HA (an empty box counts 0)
  double dose = 0;     // DOSE_HA
  double water = 0;    // VOLUME_ACQUA_HA
  QString composition;
  QString interval;  // IS
  QString limits;    // VINCOLI (empty: none)
  bool multipleLimits = false;
  QString farmingType;  // TIPO_AGR, the description shown
  QString doseUnit;     // UM_DOSE, when a unit is chosen
};

// Appends the row and fills it in the order of "Aggiungi trattamento":
// keys, date, names and texts, surface and dose (quietly, so the total is
// computed once), water, composition, total, interval, first harvest date
// when the interval is a number of days, limits, farming type, unit; then
// posts it.
void AppendPlanRow(MemTable &plan, const PlanRow &row);
