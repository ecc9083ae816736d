#include "season/FindingOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Common/NumberText.h"

QString CommaCsvField(const QString &text) {
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
      !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString FindingsText(const SeasonFindings &findings) {
  QString text;
  for (const SeasonFinding &f : findings) {
    text += f.parcel + QStringLiteral(" | ") + DateText(f.treatmentDate) + QStringLiteral(" | ") +
            f.product;
    if (!f.registrationNumber.isEmpty())
      text += QStringLiteral(" (reg. ") + f.registrationNumber + QLatin1Char(')');
    text += QStringLiteral(" | ") + f.rule + QLatin1Char(' ') + FindingLevelText(f.level) +
            QStringLiteral(" | ") + f.message + QLatin1Char('\n');
  }
  return text + FindingsSummary(findings) + QLatin1Char('\n');
}

QByteArray FindingsJson(const SeasonFindings &findings) {
  QJsonArray array;
  for (const SeasonFinding &f : findings) {
    QJsonObject o;
    o.insert(QStringLiteral("parcel"), f.parcel);
    o.insert(QStringLiteral("treatment_date"), f.treatmentDate.toString(Qt::ISODate));
    o.insert(QStringLiteral("product"), f.product);
    o.insert(QStringLiteral("registration_number"), f.registrationNumber);
    o.insert(QStringLiteral("rule"), QString(f.rule));
    o.insert(QStringLiteral("level"), FindingLevelName(f.level));
    o.insert(QStringLiteral("source"), FindingSourceText(f.source));
    o.insert(QStringLiteral("message"), f.message);
    array.append(o);
  }
  return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray FindingsCsv(const SeasonFindings &findings) {
  QString text = QStringLiteral(
      "parcel,treatment_date,product,registration_number,rule,level,source,message\r\n");
  for (const SeasonFinding &f : findings) {
    const QStringList values = {f.parcel,
                                f.treatmentDate.toString(Qt::ISODate),
                                f.product,
                                f.registrationNumber,
                                QString(f.rule),
                                FindingLevelName(f.level),
                                FindingSourceText(f.source),
                                f.message};
    QStringList quoted;
    for (const QString &v : values) quoted << CommaCsvField(v);
    text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  }
  return text.toUtf8();
}

QString FindingsSummary(const SeasonFindings &findings) {
  int breaches = 0, warnings = 0, unchecked = 0;
  for (const SeasonFinding &f : findings) {
    if (f.level == FindingLevel::Breach)
      ++breaches;
    else if (f.level == FindingLevel::Warning)
      ++warnings;
    else
      ++unchecked;
  }
  const auto count = [](int n, const char *one, const char *many) {
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? one : many);
  };
  return count(breaches, "violazione", "violazioni") + QStringLiteral(", ") +
         count(warnings, "avviso", "avvisi") + QStringLiteral(", ") +
         count(unchecked, "non verificato", "non verificati");
}
