#include "register/RegisterValues.h"

#include <QTimeZone>
#include <cmath>

#include "Common/VekError.h"

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'");

QVariant NullText() {
  return QVariant(QMetaType::fromType<QString>());
}

}  // namespace

QVariant RegisterText(const QString &text) {
  return text.isNull() ? NullText() : QVariant(text);
}

QVariant RegisterDate(const QDate &date) {
  return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : NullText();
}

QVariant RegisterDateTime(const QDateTime &dateTime) {
  return dateTime.isValid() ? QVariant(dateTime.toLocalTime().toString(kDateTimeFormat))
                            : NullText();
}

QVariant RegisterStampTime(const QDateTime &dateTime) {
  return dateTime.isValid() ? QVariant(dateTime.toUTC().toString(kStampFormat)) : NullText();
}

QVariant RegisterNumber(double value, const QString &field) {
  if (!std::isfinite(value))
    throw VekError(QStringLiteral("Il valore del campo %1 non è un numero valido.").arg(field));
  return QVariant(value);
}

QDate RegisterDateFrom(const QVariant &value) {
  if (value.isNull()) return {};
  return QDate::fromString(value.toString(), Qt::ISODate);
}

QDateTime RegisterDateTimeFrom(const QVariant &value) {
  if (value.isNull()) return {};
  return QDateTime::fromString(value.toString(), kDateTimeFormat);
}

QDateTime RegisterStampTimeFrom(const QVariant &value) {
  if (value.isNull()) return {};
  QDateTime t = QDateTime::fromString(value.toString(), kStampFormat);
  t.setTimeZone(QTimeZone::utc());
  return t;
}

QString RegisterSeasonStart(int year) {
  return QDate(year, 1, 1).toString(Qt::ISODate);
}

QString RegisterSeasonEnd(int year) {
  return QDate(year, 12, 31).toString(Qt::ISODate) + QStringLiteral("T23:59:59");
}

QString RegisterNameKey(const QString &name) {
  return name.trimmed().normalized(QString::NormalizationForm_C).toCaseFolded();
}
