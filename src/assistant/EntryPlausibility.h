#pragma once
// What the assistant asks before it adds a treatment whose figures are
// possible but unlikely: a surface over 10.000 ha, a water volume over
// 5.000 l/ha, a dose over ten times the label's maximum in the same unit,
// a date more than a year ahead. Each is more often a slip of the keys
// (a dot, a zero too many, the wrong year) than a real treatment, so the
// user confirms it; the refusals (no date, no number, 0 or less) come
// before, from the boxes.
#include <QDateTime>
#include <QString>
#include <QStringList>

class MemTable;

struct EntryFigures {
  double surface = 0;    // ha; 0 for an empty box
  double dose = 0;       // in the entry's unit; 0 for an empty box
  QString doseUnitText;  // the unit as the box shows it ("kg/ha")
  double water = 0;      // l/ha; 0 for an empty box
  QDateTime treatment;
};

// The largest dose of the label-dose rows (DOSE_MAX, and DOSE_MAX_2 with its
// own unit) in the given unit; 0 when no row gives one in that unit or no
// unit is given, so nothing is compared across units.
double LabelDoseMaxOf(const MemTable &doses, const QString &unitCode);

// The questions to confirm, in the order of the panel's boxes: surface,
// date, dose, water. labelDoseMax 0: the label gives no maximum to compare.
QStringList PlausibilityQuestions(const EntryFigures &figures, double labelDoseMax,
                                  const QDateTime &now);

// The refusal of a treatment without its date and time.
inline QString MissingTreatmentDateMessage() {
  return QStringLiteral("Indicare data e ora del trattamento.");
}
