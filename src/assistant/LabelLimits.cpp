#include "assistant/LabelLimits.h"

#include <QSet>
#include <algorithm>

#include "Common/ArchiveDates.h"
#include "Common/DisplayTexts.h"
#include "Common/VEKUtils.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

QVariant valueOf(const MemTable &doses, int record, const QString &field) {
  return doses.fieldIndex(field) < 0 ? QVariant() : doses.recordValue(record, field);
}

double numberOf(const MemTable &doses, int record, const QString &field) {
  return VarToFloatZ(valueOf(doses, record, field));
}

int countOf(const MemTable &doses, int record, const QString &field) {
  return VarToIntZ(valueOf(doses, record, field));
}

QString textOf(const MemTable &doses, int record, const QString &field) {
  return valueOf(doses, record, field).toString();
}

bool flagOf(const MemTable &doses, int record, const QString &field) {
  return VarToBoolZ(valueOf(doses, record, field));
}

}  // namespace

LabelDoseLimits LabelDoseLimitsOf(const MemTable &doses, int record) {
  LabelDoseLimits l;
  l.doseMax = numberOf(doses, record, QStringLiteral("DOSE_MAX"));
  l.doseUnit = textOf(doses, record, QStringLiteral("DECO_UM_DOSE"));
  l.doseMax2 = numberOf(doses, record, QStringLiteral("DOSE_MAX_2"));
  l.doseUnit2 = textOf(doses, record, QStringLiteral("DECO_UM_DOSE_2"));
  l.maxTreatments = countOf(doses, record, QStringLiteral("NUM_MAX_INT"));
  l.treatmentsPeriod = textOf(doses, record, QStringLiteral("RIF_MAX_TRATT"));
  l.intervalMin = countOf(doses, record, QStringLiteral("INTERV_TRATT"));
  l.intervalMax = countOf(doses, record, QStringLiteral("INTERV_TRATT_MAX"));
  l.quantityMax = numberOf(doses, record, QStringLiteral("QTA_MAX"));
  l.quantityUnit = textOf(doses, record, QStringLiteral("DECO_UM_QTA_MAX"));
  l.doseExpiry = ArchiveDateOf(valueOf(doses, record, QStringLiteral("SCADENZA_DOSI")));
  l.emergency = flagOf(doses, record, QStringLiteral("AUT_EMERGENZA"));
  l.organic = flagOf(doses, record, QStringLiteral("BIO"));
  l.bufferZone = flagOf(doses, record, QStringLiteral("BUFFERZONE"));
  return l;
}

LabelDose LabelDoseOf(const MemTable &doses, int record) {
  const double most = numberOf(doses, record, QStringLiteral("DOSE_MAX"));
  const double least = numberOf(doses, record, QStringLiteral("DOSE_MIN"));
  return {most > 0 ? most : std::max(least, 0.0),
          textOf(doses, record, QStringLiteral("COD_UM_DOSE")).trimmed()};
}

QString BuildTestoVincoli(const LabelDoseLimits &l) {
  QStringList parts;
  if (l.doseMax > 0)
    parts << QStringLiteral("Dose max: ") + GeneralNumberText(l.doseMax) + QLatin1Char(' ') +
                 l.doseUnit;
  if (l.doseMax2 > 0)
    parts << QStringLiteral("Dose max2: ") + GeneralNumberText(l.doseMax2) + QLatin1Char(' ') +
                 l.doseUnit2;
  if (l.maxTreatments > 0)
    parts << QStringLiteral("N Max tratt: ") + QString::number(l.maxTreatments) + QLatin1Char(' ') +
                 DecodePair(l.treatmentsPeriod.trimmed(), ReferencePeriodCodes());
  if (l.intervalMin > 0) {
    QString interval = QStringLiteral("Intervallo trattamenti: ") + QString::number(l.intervalMin);
    if (l.intervalMax > 0) interval += QStringLiteral(" - ") + QString::number(l.intervalMax);
    parts << interval;
  }
  if (l.quantityMax > 0)
    parts << QStringLiteral("Quantità max: ") + GeneralNumberText(l.quantityMax) +
                 QLatin1Char(' ') + l.quantityUnit;
  if (l.doseExpiry.isValid()) parts << QStringLiteral("Scadenza dose: ") + DateText(l.doseExpiry);
  if (l.emergency) parts << QStringLiteral("Autorizzazione d'emergenza");
  parts << (l.organic ? QStringLiteral("Autorizzato in agricoltura biologica")
                      : QStringLiteral("Non autorizzato in agricoltura biologica"));
  if (l.bufferZone) parts << QStringLiteral("Distanze di sicurezza presenti in etichetta");
  return parts.join(kLineBreak);
}

QString MultipleLimitsPlaceholder() {
  return QStringLiteral("clicca per calcolare vincoli...");
}

SilentLabelLimits SilentLabelLimitsOf(const MemTable &doses) {
  SilentLabelLimits result;
  if (!doses.isOpen() || doses.isEmpty()) return result;
  QSet<QString> records;
  const bool keyed = doses.fieldIndex(QStringLiteral("ID_DOSE")) >= 0;
  for (int r = 0; r < doses.recordCount(); ++r)
    records.insert(keyed ? doses.recordValue(r, QStringLiteral("ID_DOSE")).toString()
                         : QString::number(r));
  if (records.size() > 1) {
    result.text = MultipleLimitsPlaceholder();
    result.multiple = true;
  } else {
    result.text = BuildTestoVincoli(LabelDoseLimitsOf(doses, 0));
  }
  return result;
}
