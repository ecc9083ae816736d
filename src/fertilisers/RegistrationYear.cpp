/*
 * Checks the text of a year box against one rule, yearOf, and offers the result as a message, a
 * number or a box entry.
 */
#include "fertilisers/RegistrationYear.h"

#include <QRegularExpression>

#include "Common/VekError.h"

namespace {

constexpr int kEarliestYear = 1900;

// The year of four digits within the range, or 0.
int yearOf(const QString &text, const QDate &today) {
  // Static, so the pattern is compiled once. It runs on the trimmed text, so blanks around a year
  // are accepted.
  static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
  const QString typed = text.trimmed();
  if (!fourDigits.match(typed).hasMatch()) return 0;
  const int year = typed.toInt();
  // With a date in 2024 the accepted range is 1900 to 2025; 1899 and 2026 give 0.
  return year >= kEarliestYear && year <= today.year() + 1 ? year : 0;
}

}  // namespace

QString RegistrationYearRefusal(const QString &text, const QDate &today) {
  if (text.trimmed().isEmpty() || yearOf(text, today) > 0) return {};
  return QStringLiteral(
             "L'anno \"%1\" non è valido: scrivere un anno di quattro cifre dal %2 al %3.")
      .arg(text.trimmed())
      .arg(kEarliestYear)
      .arg(today.year() + 1);
}

int RegistrationYearOf(const QString &text, const QDate &today) {
  const int year = yearOf(text, today);
  // A blank text also gives 0 but has no refusal text, so callers should pass only a filled box.
  if (year == 0) throw VekError(RegistrationYearRefusal(text, today));
  return year;
}

NumberEntry RegistrationYearEntry(const QString &text, const QDate &today) {
  const QString refusal = RegistrationYearRefusal(text, today);
  return {refusal.isEmpty() ? text.trimmed() : text, refusal};
}
