#include "assistant/EntryPlausibility.h"

#include <algorithm>

#include "Common/NumberText.h"
#include "Common/VEKUtils.h"

namespace {

constexpr double kSurfaceLimitHa = 10000;
constexpr double kWaterLimitLHa = 5000;
constexpr double kLabelDoseFactor = 10;

const QString kAddAnyway = QStringLiteral(" Aggiungere comunque il trattamento?");

// Numbers in the messages as a person reads them: thousands grouped.
QString figure(double value) {
  return FormatNumber(QStringLiteral("#,0.######"), value);
}

bool sameUnit(const QString &a, const QString &b) {
  return !a.trimmed().isEmpty() && a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

double LabelDoseMaxOf(const MemTable &doses, const QString &unitCode) {
  if (IsBlank(unitCode)) return 0;
  const auto has = [&doses](const char *field) {
    return doses.fieldIndex(QString::fromLatin1(field)) >= 0;
  };
  double largest = 0;
  const auto consider = [&](int record, const char *dose, const char *unit) {
    if (!has(dose) || !has(unit)) return;
    const QVariant value = doses.recordValue(record, QString::fromLatin1(dose));
    if (sameUnit(unitCode, doses.recordValue(record, QString::fromLatin1(unit)).toString()))
      largest = std::max(largest, VarToFloatZ(value));
  };
  for (int record = 0; record < doses.recordCount(); ++record) {
    consider(record, "DOSE_MAX", "COD_UM_DOSE");
    consider(record, "DOSE_MAX_2", "COD_UM_DOSE_2");
  }
  return largest;
}

QStringList PlausibilityQuestions(const EntryFigures &f, double labelDoseMax,
                                  const QDateTime &now) {
  QStringList questions;
  if (f.surface > kSurfaceLimitHa)
    questions << QStringLiteral("La superficie di %1 ha supera %2 ha.")
                         .arg(figure(f.surface), figure(kSurfaceLimitHa)) +
                     kAddAnyway;
  // Calendar days: a year ahead is the same day of next year.
  if (f.treatment.isValid() && f.treatment.date() > now.date().addYears(1))
    questions << QStringLiteral("La data del trattamento %1 è più di un anno dopo oggi.")
                         .arg(f.treatment.toString(QStringLiteral("dd/MM/yyyy hh:mm"))) +
                     kAddAnyway;
  if (labelDoseMax > 0 && f.dose > kLabelDoseFactor * labelDoseMax)
    questions << QStringLiteral(
                     "La dose di %1 %3 supera di oltre dieci volte la dose massima in "
                     "etichetta (%2 %3).")
                         .arg(figure(f.dose), figure(labelDoseMax), f.doseUnitText.trimmed()) +
                     kAddAnyway;
  if (f.water > kWaterLimitLHa)
    questions << QStringLiteral("Il volume d'acqua di %1 l/ha supera %2 l/ha.")
                         .arg(figure(f.water), figure(kWaterLimitLHa)) +
                     kAddAnyway;
  return questions;
}
