#include "data/IntervalDays.h"

#include <QRegularExpression>

#include "Common/VEKUtils.h"
#include "data/SqlConditions.h"

namespace {

const QString kNotANumber = QStringLiteral("Inserire un valore numerico positivo.");

// Whole days as typed (blanks around them aside), or -1.
int wholeDays(const QString &text) {
  static const QRegularExpression days(QStringLiteral("^\\s*(\\d{1,5})\\s*$"));
  const QRegularExpressionMatch match = days.match(text);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

QString ValidateIntervalDays(const QString &text) {
  if (IsBlank(text) || wholeDays(text) >= 0) return {};
  if (ReadUserNumber(text).kind == UserNumberKind::Ambiguous)
    return AmbiguousNumberMessage(text, QStringLiteral("Intervallo di sicurezza"));
  return kNotANumber;
}

NumberEntry IntervalDaysEntry(const QString &text) {
  const QString refusal = ValidateIntervalDays(text);
  if (!refusal.isEmpty()) return {QString(), refusal};
  return {IsBlank(text) ? QString() : QString::number(wholeDays(text)), QString()};
}

QString IntervalDaysText(const QString &text) {
  const int days = wholeDays(text);
  if (days < 0) throw VekError(ValidateIntervalDays(text));
  return QString::number(days);
}

bool IntervalDaysFilled(const QString &from, const QString &to) {
  return !IsBlank(from) || !IsBlank(to);
}

void AddIntervalDaysFilter(PageFilter &filter, const QString &from, const QString &to) {
  if (IsBlank(to)) {
    const QString low = IntervalDaysText(from);
    filter.addCondition(QStringLiteral("i.CARENZA >= ") + low);
    filter.addDescription(QStringLiteral("Intervallo di sicurezza da ") + low +
                          QStringLiteral(" giorni in su"));
    return;
  }
  const QString low = IsBlank(from) ? QStringLiteral("0") : IntervalDaysText(from);
  const QString high = IntervalDaysText(to);
  if (low.toInt() > high.toInt()) throw VekError(InvertedRangeMessage());
  filter.addCondition(QStringLiteral("i.CARENZA >= ") + low);
  filter.addCondition(QStringLiteral("i.CARENZA <= ") + high);
  filter.addDescription(QStringLiteral("Intervallo di sicurezza da ") + low +
                        QStringLiteral(" a ") + high + QStringLiteral(" giorni"));
}

QStringList IntervalDaysReportLines(const QString &from, const QString &to) {
  if (wholeDays(from) == 1 && wholeDays(to) == 0) return {};
  if (IsBlank(to))
    return {QStringLiteral("Intervallo di Sicurezza: da ") + from.trimmed() +
            QStringLiteral(" giorni in su.")};
  // The lower bound the condition uses: a blank one is 0 days.
  const QString low = IsBlank(from) ? QStringLiteral("0") : from.trimmed();
  return {QStringLiteral("Intervallo di Sicurezza: da ") + low + QStringLiteral(" a ") +
          to.trimmed() + QStringLiteral(" giorni.")};
}
