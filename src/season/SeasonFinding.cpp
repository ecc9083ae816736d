#include "season/SeasonFinding.h"

QString FindingLevelName(FindingLevel level) {
  switch (level) {
    case FindingLevel::Breach:
      return QStringLiteral("breach");
    case FindingLevel::Warning:
      return QStringLiteral("warning");
    case FindingLevel::NotChecked:
      break;
  }
  return QStringLiteral("not_checked");
}

QString FindingLevelText(FindingLevel level) {
  switch (level) {
    case FindingLevel::Breach:
      return QStringLiteral("Violazione");
    case FindingLevel::Warning:
      return QStringLiteral("Avviso");
    case FindingLevel::NotChecked:
      break;
  }
  return QStringLiteral("Non verificato");
}

QString FindingSourceText(FindingSource source) {
  switch (source) {
    case FindingSource::Label:
      return QStringLiteral("etichetta");
    case FindingSource::RegionalRules:
      return QStringLiteral("disciplinare");
    case FindingSource::ResidueLimits:
      return QStringLiteral("LMR");
    case FindingSource::Resistance:
      break;
  }
  return QStringLiteral("resistenza");
}

QString NotCheckedMessage(const QString &missing) {
  return QStringLiteral("non verificato: dati mancanti (") + missing + QLatin1Char(')');
}

int FindingSeverity(FindingLevel level) {
  switch (level) {
    case FindingLevel::Breach:
      return 3;
    case FindingLevel::Warning:
      return 2;
    case FindingLevel::NotChecked:
      break;
  }
  return 1;
}

WorstLevel WorstLevelOf(const SeasonFindings &findings, int treatmentIndex) {
  WorstLevel worst;
  for (const SeasonFinding &f : findings) {
    if (f.treatmentIndex != treatmentIndex) continue;
    if (!worst.any || FindingSeverity(f.level) > FindingSeverity(worst.level))
      worst.level = f.level;
    worst.any = true;
  }
  return worst;
}

bool HasBreach(const SeasonFindings &findings) {
  for (const SeasonFinding &f : findings)
    if (f.level == FindingLevel::Breach) return true;
  return false;
}
