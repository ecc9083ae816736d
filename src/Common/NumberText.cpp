#include "Common/NumberText.h"

#include <cmath>

#include "Common/VekError.h"

namespace {

bool allDigits(const QString &text) {
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// The parts between dots form a thousands grouping: a first group of one to
// three digits that does not start with 0, then groups of exactly three.
bool isGrouping(const QStringList &parts) {
  if (parts.size() < 2) return false;
  const QString &first = parts.front();
  if (first.isEmpty() || first.size() > 3 || !allDigits(first) ||
      first.startsWith(QLatin1Char('0')))
    return false;
  for (qsizetype i = 1; i < parts.size(); ++i)
    if (parts[i].size() != 3 || !allDigits(parts[i])) return false;
  return true;
}

}  // namespace

const QLocale &DisplayLocale() {
  static const QLocale locale = [] {
    QLocale l(QLocale::Italian, QLocale::Italy);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
  }();
  return locale;
}

QString GeneralNumberText(double value) {
  // Fifteen significant digits, the precision of a stored float: a value
  // computed or typed as 2.78 that the archive holds as 2.7800000000000002
  // shows as 2,78, as it was meant (the shortest exact form shows the noise).
  return DisplayLocale().toString(value, 'g', 15);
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

namespace {

// The number of sign, whole digits and fraction digits; false when it does
// not fit a double.
bool numberOf(const QString &sign, const QString &whole, const QString &fraction, double &value) {
  bool ok = false;
  const QString plain = sign + (whole.isEmpty() ? QStringLiteral("0") : whole) +
                        (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
  const double parsed = plain.toDouble(&ok);
  if (!ok || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace

UserNumberReading ReadUserNumber(const QString &text) {
  UserNumberReading reading;
  QString body = text.trimmed();
  if (body.isEmpty()) return reading;
  reading.kind = UserNumberKind::NotANumber;
  QString sign;
  if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
    if (body.startsWith(QLatin1Char('-'))) sign = QStringLiteral("-");
    body = body.mid(1);
  }
  if (body.isEmpty() || body.count(QLatin1Char(',')) > 1) return reading;

  QString whole;
  QString fraction;
  const qsizetype comma = body.indexOf(QLatin1Char(','));
  if (comma >= 0) {
    // With the decimal comma every dot before it groups thousands.
    const QString before = body.left(comma);
    fraction = body.mid(comma + 1);
    if (!allDigits(fraction)) return reading;
    const QStringList parts = before.split(QLatin1Char('.'));
    if (parts.size() > 1 && !isGrouping(parts)) return reading;
    whole = parts.join(QString());
    if (!allDigits(whole)) return reading;
  } else {
    const QStringList parts = body.split(QLatin1Char('.'));
    if (parts.size() == 1) {
      whole = body;
    } else if (parts.size() == 2 && isGrouping(parts)) {
      // "1.125": a decimal point or a thousands dot, nothing tells which.
      if (numberOf(sign, parts[0], parts[1], reading.decimalReading) &&
          numberOf(sign, parts.join(QString()), QString(), reading.thousandsReading))
        reading.kind = UserNumberKind::Ambiguous;
      return reading;
    } else if (isGrouping(parts)) {
      whole = parts.join(QString());
    } else {
      // The last dot is the decimal point; any dot before it must group.
      const QStringList groups = parts.mid(0, parts.size() - 1);
      if (groups.size() > 1 && !isGrouping(groups)) return reading;
      whole = groups.join(QString());
      fraction = parts.back();
    }
    if (!allDigits(whole) || !allDigits(fraction)) return reading;
  }
  if (whole.isEmpty() && fraction.isEmpty()) return reading;
  if (numberOf(sign, whole, fraction, reading.value)) reading.kind = UserNumberKind::Number;
  return reading;
}

bool ParseUserNumber(const QString &text, double &value) {
  const UserNumberReading reading = ReadUserNumber(text);
  if (reading.kind != UserNumberKind::Number) return false;
  value = reading.value;
  return true;
}

QString NotANumberMessage(const QString &text, const QString &boxCaption) {
  return QStringLiteral("Il valore \"%1\" inserito in \"%2\" non è un numero.")
      .arg(text.trimmed(), boxCaption);
}

QString AmbiguousNumberMessage(const QString &text, const QString &boxCaption) {
  // The two readings written the one way each can be read: the digits as
  // typed, the dot made a comma or left out ("1,125" and "1125").
  const QString typed = text.trimmed();
  const QString decimal = QString(typed).replace(QLatin1Char('.'), QLatin1Char(','));
  const QString thousands = QString(typed).remove(QLatin1Char('.'));
  return QStringLiteral(
             "Il valore \"%1\" inserito in \"%2\" si può leggere come %3 oppure come %4. "
             "Scrivere \"%3\" con la virgola decimale oppure \"%4\" senza separatore.")
      .arg(text.trimmed(), boxCaption, decimal, thousands);
}

std::optional<double> UserNumberOfBox(const QString &text, const QString &boxCaption) {
  const UserNumberReading reading = ReadUserNumber(text);
  switch (reading.kind) {
    case UserNumberKind::Blank:
      return std::nullopt;
    case UserNumberKind::Number:
      return reading.value;
    case UserNumberKind::Ambiguous:
      throw VekError(AmbiguousNumberMessage(text, boxCaption));
    case UserNumberKind::NotANumber:
      break;
  }
  throw VekError(NotANumberMessage(text, boxCaption));
}

NumberEntry QuantityEntry(const QString &text, const QString &boxCaption) {
  const UserNumberReading reading = ReadUserNumber(text);
  switch (reading.kind) {
    case UserNumberKind::Blank:
      return {};
    case UserNumberKind::Number:
      // Fifteen digits and more would come out with an exponent, which the
      // box does not read back: those are written whole.
      return {std::abs(reading.value) < 1e15 ? GeneralNumberText(reading.value)
                                             : QString::number(reading.value, 'f', 0),
              QString()};
    case UserNumberKind::Ambiguous:
      return {text, AmbiguousNumberMessage(text, boxCaption)};
    case UserNumberKind::NotANumber:
      break;
  }
  return {text, NotANumberMessage(text, boxCaption)};
}

QString DateText(const QDate &date) {
  return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DateTimeText(const QDateTime &dateTime) {
  return dateTime.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
