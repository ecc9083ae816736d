#include "assistant/UsableTexts.h"

#include "Common/NumberText.h"
#include "season/UsableOutput.h"

QStringList UsableHeaders() {
  return {QStringLiteral("Prodotto"),      QStringLiteral("Utilizzabile"),
          QStringLiteral("Dose"),          QStringLiteral("Intervallo (gg)"),
          QStringLiteral("IS e raccolta"), QStringLiteral("Applicazioni rimaste"),
          QStringLiteral("Modi d'azione"), QStringLiteral("Note e motivi")};
}

QStringList UsableCells(const ProductAnswer &a) {
  QString dose;
  if (a.doseMax > 0)
    dose = (a.doseMin > 0 && a.doseMin < a.doseMax
                ? GeneralNumberText(a.doseMin) + QStringLiteral(" - ")
                : QString()) +
           GeneralNumberText(a.doseMax) + QLatin1Char(' ') + a.doseUnit;
  QString interval;
  if (a.intervalMin > 0)
    interval =
        QString::number(a.intervalMin) +
        (a.intervalMax > 0 ? QStringLiteral(" - ") + QString::number(a.intervalMax) : QString());
  QString preHarvest;
  if (a.preHarvestDays)
    preHarvest =
        QString::number(*a.preHarvestDays) + QStringLiteral(" gg, dal ") + DateText(a.firstHarvest);
  QString left;
  if (a.usable) {
    const std::optional<int> remaining = RemainingApplications(a);
    left = remaining ? QString::number(*remaining) : QStringLiteral("senza limite");
  }
  QStringList notes;
  if (a.usable) {
    if (!a.resistanceNote.isEmpty()) notes << a.resistanceNote;
  } else {
    for (const UsableReason &r : a.reasons)
      notes << QStringLiteral("(") + QString(r.rule) + QStringLiteral(") ") + r.message;
  }
  return {a.product + (a.registrationNumber.isEmpty()
                           ? QString()
                           : QStringLiteral(" (reg. ") + a.registrationNumber + QLatin1Char(')')),
          a.usable ? QStringLiteral("Sì") : QStringLiteral("No"),
          dose,
          interval,
          preHarvest,
          left,
          a.modesOfAction.join(QStringLiteral(", ")),
          notes.join(QStringLiteral("; "))};
}
