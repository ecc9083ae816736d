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

bool ParseUserNumber(const QString &text, double &value) {
  QString body = text.trimmed();
  QString sign;
  if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
    if (body.startsWith(QLatin1Char('-'))) sign = QStringLiteral("-");
    body = body.mid(1);
  }
  if (body.isEmpty() || body.count(QLatin1Char(',')) > 1) return false;

  QString whole;
  QString fraction;
  const qsizetype comma = body.indexOf(QLatin1Char(','));
  if (comma >= 0) {
    // With the decimal comma every dot before it groups thousands.
    const QString before = body.left(comma);
    fraction = body.mid(comma + 1);
    if (!allDigits(fraction)) return false;
    const QStringList parts = before.split(QLatin1Char('.'));
    if (parts.size() > 1 && !isGrouping(parts)) return false;
    whole = parts.join(QString());
    if (!allDigits(whole)) return false;
  } else {
    const QStringList parts = body.split(QLatin1Char('.'));
    if (parts.size() == 1) {
      whole = body;
    } else if (isGrouping(parts)) {
      whole = parts.join(QString());
    } else {
      // The last dot is the decimal point; any dot before it must group.
      const QStringList groups = parts.mid(0, parts.size() - 1);
      if (groups.size() > 1 && !isGrouping(groups)) return false;
      whole = groups.join(QString());
      fraction = parts.back();
    }
    if (!allDigits(whole) || !allDigits(fraction)) return false;
  }
  if (whole.isEmpty() && fraction.isEmpty()) return false;

  bool ok = false;
  const QString plain = sign + (whole.isEmpty() ? QStringLiteral("0") : whole) +
                        (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
  const double parsed = plain.toDouble(&ok);
  if (!ok || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

QString NotANumberMessage(const QString &text, const QString &boxCaption) {
  return QStringLiteral("Il valore \"%1\" inserito in \"%2\" non è un numero.")
      .arg(text.trimmed(), boxCaption);
}

std::optional<double> UserNumberOfBox(const QString &text, const QString &boxCaption) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  double value = 0;
  if (!ParseUserNumber(text, value)) throw VekError(NotANumberMessage(text, boxCaption));
  return value;
}

QString DateText(const QDate &date) {
  return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString DateTimeText(const QDateTime &dateTime) {
  return dateTime.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}
