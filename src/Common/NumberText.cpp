#include "Common/NumberText.h"

const QLocale &DisplayLocale() {
  static const QLocale locale = [] {
    QLocale l(QLocale::Italian, QLocale::Italy);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
  }();
  return locale;
}

QString GeneralNumberText(double value) {
  return DisplayLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString FormatNumber(const QString &format, double value) {
  if (format.trimmed().isEmpty()) return GeneralNumberText(value);
  auto isPicture = [](QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
           c == QLatin1Char(',');
  };
  int first = 0;
  while (first < format.size() && !isPicture(format.at(first))) ++first;
  int last = format.size() - 1;
  while (last >= first && !isPicture(format.at(last))) --last;
  if (first > last) return format;
  const QString prefix = format.left(first);
  const QString suffix = format.mid(last + 1);
  const QString picture = format.mid(first, last - first + 1);

  const int dot = picture.indexOf(QLatin1Char('.'));
  const QString intPart = dot < 0 ? picture : picture.left(dot);
  const QString fracPart = dot < 0 ? QString() : picture.mid(dot + 1);
  const int minDecimals = int(fracPart.count(QLatin1Char('0')));
  const int maxDecimals = minDecimals + int(fracPart.count(QLatin1Char('#')));
  const bool grouped = intPart.contains(QLatin1Char(','));
  const int minIntDigits = int(intPart.count(QLatin1Char('0')));

  QLocale locale = DisplayLocale();
  locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
  QString text = locale.toString(value, 'f', maxDecimals);
  const QChar decimal = locale.decimalPoint().at(0);
  if (maxDecimals > minDecimals) {
    int keep = text.size();
    int decimals = maxDecimals;
    while (decimals > minDecimals && text.at(keep - 1) == QLatin1Char('0')) {
      --keep;
      --decimals;
    }
    text.truncate(keep);
    if (decimals == 0 && text.endsWith(decimal)) text.chop(1);
  }
  // "#.##" writes 0,5 as ",5", like the picture asks.
  if (minIntDigits == 0) {
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    if (digits.startsWith(QLatin1Char('0')) && digits.size() > 1 && digits.at(1) == decimal)
      text = (negative ? QStringLiteral("-") : QString()) + digits.mid(1);
    else if (digits == QLatin1String("0"))
      text = QString();
  }
  return prefix + text + suffix;
}

QString DateText(const QDate &date) {
  return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DateTimeText(const QDateTime &dateTime) {
  return dateTime.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
