#include "data/IntervalDays.h"

#include "Common/VEKUtils.h"

namespace {

const QString kNotANumber = QStringLiteral("Inserire un valore numerico positivo.");

int wholeDays(const QString &text) {
  return IsNumber(text) ? int(text.trimmed().toDouble()) : 0;
}

}  // namespace

QString ValidateIntervalDays(const QString &text) {
  if (IsBlank(text)) return {};
  if (IsNumber(text) && text.trimmed().toDouble() >= 0) return {};
  return kNotANumber;
}

QString IntervalDaysText(const QString &text) {
  if (!IsNumber(text)) throw VekError(kNotANumber);
  return QString::number(text.trimmed().toDouble(), 'g', 15);
}

void AddIntervalDaysFilter(PageFilter &filter, const QString &from, const QString &to) {
  const QString low = IsBlank(from) ? QStringLiteral("0") : IntervalDaysText(from);
  const QString high = IntervalDaysText(to);
  filter.addCondition(QStringLiteral("i.CARENZA >= ") + low);
  filter.addCondition(QStringLiteral("i.CARENZA <= ") + high);
  filter.addDescription(QStringLiteral("Intervallo di sicurezza da ") + low +
                        QStringLiteral(" a ") + high + QStringLiteral(" giorni"));
}

QStringList IntervalDaysReportLines(const QString &from, const QString &to) {
  if (wholeDays(from) == 1 && wholeDays(to) == 0) return {};
  return {QStringLiteral("Intervallo di Sicurezza: da ") + from + QStringLiteral(" a ") + to +
          QStringLiteral(" giorni.")};
}
