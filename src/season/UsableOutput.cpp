#include "season/UsableOutput.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "Common/NumberText.h"
#include "season/FindingOutput.h"

std::optional<int> RemainingApplications(const ProductAnswer &a) {
  if (a.remainingLabel && a.remainingRegional)
    return std::min(*a.remainingLabel, *a.remainingRegional);
  return a.remainingLabel ? a.remainingLabel : a.remainingRegional;
}

namespace {

QString DoseRange(const ProductAnswer &a) {
  if (a.doseMax <= 0) return QString();
  const QString max = GeneralNumberText(a.doseMax) + QLatin1Char(' ') + a.doseUnit;
  return a.doseMin > 0 && a.doseMin < a.doseMax
             ? GeneralNumberText(a.doseMin) + QStringLiteral(" - ") + max
             : max;
}

QString IntervalRange(const ProductAnswer &a) {
  if (a.intervalMin <= 0) return QString();
  return QString::number(a.intervalMin) +
         (a.intervalMax > 0 ? QStringLiteral(" - ") + QString::number(a.intervalMax) : QString()) +
         QStringLiteral(" giorni");
}

QString ReasonsText(const ProductAnswer &a) {
  QStringList parts;
  for (const UsableReason &r : a.reasons)
    parts << QString(r.rule) + QStringLiteral(") ") + r.message;
  return parts.join(QStringLiteral("; "));
}

QJsonValue OptionalNumber(const std::optional<int> &value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QString UsableText(const QList<ProductAnswer> &answers) {
  QString text;
  int usable = 0;
  for (const ProductAnswer &a : answers) {
    text += a.product;
    if (!a.registrationNumber.isEmpty())
      text += QStringLiteral(" (reg. ") + a.registrationNumber + QLatin1Char(')');
    if (a.usable) {
      ++usable;
      QStringList facts;
      if (!DoseRange(a).isEmpty()) facts << QStringLiteral("dose ") + DoseRange(a);
      if (!IntervalRange(a).isEmpty()) facts << QStringLiteral("intervallo ") + IntervalRange(a);
      if (a.preHarvestDays)
        facts << QStringLiteral("IS ") + QString::number(*a.preHarvestDays) +
                     QStringLiteral(" giorni, raccolta dal ") + DateText(a.firstHarvest);
      const std::optional<int> left = RemainingApplications(a);
      facts << QStringLiteral("applicazioni rimaste: ") +
                   (left ? QString::number(*left) : QStringLiteral("senza limite"));
      if (!a.modesOfAction.isEmpty()) facts << a.modesOfAction.join(QStringLiteral(", "));
      text += QStringLiteral(" | utilizzabile | ") + facts.join(QStringLiteral("; "));
      if (!a.resistanceNote.isEmpty()) text += QStringLiteral(" | ") + a.resistanceNote;
    } else {
      text += QStringLiteral(" | non utilizzabile | ") + ReasonsText(a);
    }
    text += QLatin1Char('\n');
  }
  return text + QString::number(usable) + QStringLiteral(" utilizzabili su ") +
         QString::number(answers.size()) + QLatin1Char('\n');
}

QByteArray UsableJson(const QList<ProductAnswer> &answers) {
  QJsonArray array;
  for (const ProductAnswer &a : answers) {
    QJsonObject o;
    o.insert(QStringLiteral("product"), a.product);
    o.insert(QStringLiteral("product_code"), a.productCode);
    o.insert(QStringLiteral("registration_number"), a.registrationNumber);
    o.insert(QStringLiteral("usable"), a.usable);
    o.insert(QStringLiteral("remaining"), OptionalNumber(RemainingApplications(a)));
    o.insert(QStringLiteral("remaining_label"), OptionalNumber(a.remainingLabel));
    o.insert(QStringLiteral("remaining_regional"), OptionalNumber(a.remainingRegional));
    o.insert(QStringLiteral("dose_min"), a.doseMin);
    o.insert(QStringLiteral("dose_max"), a.doseMax);
    o.insert(QStringLiteral("dose_unit"), a.doseUnit);
    o.insert(QStringLiteral("interval_min_days"), a.intervalMin);
    o.insert(QStringLiteral("interval_max_days"), a.intervalMax);
    o.insert(QStringLiteral("pre_harvest_days"), OptionalNumber(a.preHarvestDays));
    o.insert(QStringLiteral("first_harvest_date"),
             a.firstHarvest.isValid() ? QJsonValue(a.firstHarvest.toString(Qt::ISODate))
                                      : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("modes_of_action"), QJsonArray::fromStringList(a.modesOfAction));
    o.insert(QStringLiteral("resistance_note"), a.resistanceNote);
    QJsonArray reasons;
    for (const UsableReason &r : a.reasons)
      reasons.append(QJsonObject{{QStringLiteral("rule"), QString(r.rule)},
                                 {QStringLiteral("message"), r.message}});
    o.insert(QStringLiteral("reasons"), reasons);
    array.append(o);
  }
  return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray UsableCsv(const QList<ProductAnswer> &answers) {
  QString text = QStringLiteral(
      "product,registration_number,usable,remaining,dose,interval,pre_harvest_days,"
      "first_harvest_date,modes_of_action,reasons\r\n");
  for (const ProductAnswer &a : answers) {
    const std::optional<int> left = RemainingApplications(a);
    const QStringList values = {a.product,
                                a.registrationNumber,
                                a.usable ? QStringLiteral("true") : QStringLiteral("false"),
                                left ? QString::number(*left) : QString(),
                                DoseRange(a),
                                IntervalRange(a),
                                a.preHarvestDays ? QString::number(*a.preHarvestDays) : QString(),
                                a.firstHarvest.toString(Qt::ISODate),
                                a.modesOfAction.join(QStringLiteral(" ")),
                                ReasonsText(a)};
    QStringList quoted;
    for (const QString &v : values) quoted << CommaCsvField(v);
    text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
  }
  return text.toUtf8();
}
