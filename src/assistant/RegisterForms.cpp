#include "assistant/RegisterForms.h"

#include <QRegularExpression>

#include "Common/NumberText.h"
#include "Common/VekError.h"

double ParcelAreaOf(const QString &text) {
  const QString caption = QStringLiteral("Superficie (ha)");
  const std::optional<double> area = UserNumberOfBox(text, caption);
  if (!area || *area <= 0)
    throw VekError(QStringLiteral("La superficie della particella deve essere un numero maggiore "
                                  "di zero (\"%1\").")
                       .arg(text.trimmed()));
  return *area;
}

QDate PlannedHarvestOf(const QString &text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QDate();
  static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  const QRegularExpressionMatch match = shape.match(trimmed);
  const QDate date = match.hasMatch() ? QDate(match.captured(3).toInt(), match.captured(2).toInt(),
                                              match.captured(1).toInt())
                                      : QDate();
  if (!date.isValid())
    throw VekError(QStringLiteral("La data di raccolta prevista \"%1\" non esiste "
                                  "(scrivere gg/mm/aaaa).")
                       .arg(trimmed));
  return date;
}

QString BbchCodeOf(const QString &text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return QString();
  // "60 - Fioritura" as the list shows it, or the two digits alone.
  static const QRegularExpression shape(QStringLiteral("^(\\d{2})(\\s*-.*)?$"));
  const QRegularExpressionMatch match = shape.match(trimmed);
  if (!match.hasMatch())
    throw VekError(QStringLiteral("Lo stadio BBCH \"%1\" non è valido: indicare due cifre "
                                  "(ad esempio 60 - Fioritura).")
                       .arg(trimmed));
  return match.captured(1);
}
