#pragma once
// The plan row of the assistant and the register's treatment, each made
// from the other: a new row of "Aggiungi trattamento" becomes a treatment of
// the chosen parcel, a stored treatment becomes a plan row, and the fields
// the user edits in the plan grid go back into the treatment they came from.
#include <QString>

#include "assistant/TreatmentPlan.h"
#include "register/RegisterTypes.h"

class MemTable;

// What the entry panel adds to a plan row for the register.
struct TreatmentExtras {
  QString bbchCode;      // two digits or empty
  QString operatorName;  // "Operatore"
  QString doseUnitCode;  // COD_UM_DOSE of the chosen unit (may be empty)
};

// The treatment of a new plan row on the parcel: the parcel's crop (with
// its EPPO code) when the row names none, the start as the row's date and
// time, the total as dose × surface.
Treatment TreatmentOfPlanRow(const PlanRow &row, const Parcel &parcel,
                             const TreatmentExtras &extras);

// A stored treatment as one more posted row of the plan, with its id in
// ID_TRATT.
void AppendTreatmentRow(MemTable &plan, const Treatment &treatment);

// The stored treatment with what the plan grid lets the user edit taken
// from a record: date and time, plots, surface, variety, crop stage,
// justification, dose, water, total, notes, first harvest date and the
// label limits.
Treatment MergePlanRecord(const MemTable &plan, int record, Treatment stored);

// Whether two treatments differ in what the plan grid edits.
bool PlanFieldsDiffer(const Treatment &a, const Treatment &b);

// The id of the treatment a plan record shows (0: none, a plain row).
qint64 PlanRecordTreatmentId(const MemTable &plan, int record);
