// SQL literal and variant routines of VEKUtils.h.
#include "Common/VEKUtils.h"

QString QuotedStr(const QString &text) {
  QString out = text;
  out.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + out + QLatin1Char('\'');
}

QString LikeContaining(const QString &text) {
  QString escaped;
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('[') ||
        c == QLatin1Char('\\'))
      escaped += QLatin1Char('\\');
    escaped += c;
  }
  return QuotedStr(QLatin1Char('%') + escaped + QLatin1Char('%')) + QStringLiteral(" escape '\\'");
}

QString QuotedDate(const QDate &date) {
  if (!date.isValid()) throw VekError(QStringLiteral("Data non valida"));
  return QuotedStr(date.toString(QStringLiteral("dd-MM-yyyy")));
}

QString QuotedDate(const QString &text) {
  const QString t = text.trimmed();
  const QDate date = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  if (!date.isValid()) throw VekError(QStringLiteral("'%1' non è una data valida").arg(text));
  return QuotedDate(date);
}

QString XsDateTimeText(const QDateTime &value) {
  const QDateTime local = value.toLocalTime();
  const int offset = local.offsetFromUtc();
  const int minutes = std::abs(offset) / 60;
  return local.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")) +
         (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1:%2")
             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString QuotedXsDate(const QDate &value) {
  return QLatin1Char('\'') + XsDateTimeText(value.startOfDay()) + QLatin1Char('\'');
}

QString QuotedXsDate(const QDateTime &value) {
  return QuotedXsDate(value.toLocalTime().date());
}

namespace {

[[noreturn]] void conversionError(const QVariant &value, const char *kind) {
  throw VekError(QStringLiteral("'%1' non è un valore %2 valido")
                     .arg(value.toString(), QString::fromLatin1(kind)));
}

bool isText(const QVariant &value) {
  return value.metaType().id() == QMetaType::QString || value.metaType().id() == QMetaType::QChar;
}

}  // namespace

int VarToIntZ(const QVariant &value) {
  if (value.isNull()) return 0;
  bool ok = false;
  const int n = isText(value) ? value.toString().trimmed().toInt(&ok) : value.toInt(&ok);
  if (!ok) conversionError(value, "intero");
  return n;
}

double VarToFloatZ(const QVariant &value) {
  if (value.isNull()) return 0.0;
  bool ok = false;
  double d = 0;
  if (isText(value)) {
    const QString s = value.toString().trimmed();
    d = DisplayLocale().toDouble(s, &ok);
    if (!ok) d = s.toDouble(&ok);
  } else {
    d = value.toDouble(&ok);
  }
  if (!ok) conversionError(value, "numerico");
  return d;
}

bool VarToBoolZ(const QVariant &value) {
  if (value.isNull()) return false;
  if (isText(value)) {
    const QString s = value.toString().trimmed().toLower();
    if (s == QLatin1String("true")) return true;
    if (s == QLatin1String("false")) return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok) conversionError(value, "booleano");
    return d != 0;
  }
  if (!value.canConvert<bool>()) conversionError(value, "booleano");
  return value.toBool();
}
