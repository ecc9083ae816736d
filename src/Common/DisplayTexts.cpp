#include "Common/DisplayTexts.h"

#include <algorithm>
#include <vector>

#include "Common/InstallConfig.h"
#include "Common/NumberText.h"
#include "Common/VEKUtils.h"

QString UseTypeName(const QString &useType) {
  if (useType == QLatin1String("C")) return QStringLiteral("Coltura");
  if (useType == QLatin1String("D")) return QStringLiteral("Derrata");
  if (useType == QLatin1String("O")) return QStringLiteral("Semente");
  if (useType == QLatin1String("T")) return QStringLiteral("Terreno a.c.");
  if (useType == QLatin1String("A")) return QStringLiteral("Altri impieghi");
  return QString();
}

QString HazardWarningText(const QString &warningCode, bool revoked) {
  if (warningCode == QLatin1String("N")) return QStringLiteral("Nessuna");
  if (warningCode == QLatin1String("A")) return QStringLiteral("Attenzione");
  if (warningCode == QLatin1String("I")) return QStringLiteral("Irritante");
  if (warningCode == QLatin1String("P")) return QStringLiteral("Pericolo");
  if (IsBlank(warningCode) && !revoked) return QStringLiteral("Ins. in corso");
  return QString();
}

QString DaysOrDash(std::optional<int> days) {
  return days ? QString::number(*days) : QStringLiteral("-");
}

QString DaysOrDash(const QVariant &days) {
  return days.isNull() ? DaysOrDash(std::nullopt) : DaysOrDash(VarToIntZ(days));
}

QString LimitValueText(const QVariant &limit, bool atDetermination) {
  if (limit.isNull()) return QString();
  bool number = false;
  const double value = limit.toDouble(&number);
  if (!number || value == 0) return QString();
  return GeneralNumberText(value) + (atDetermination ? QStringLiteral("*") : QStringLiteral("  "));
}

QString CarenzaText(std::optional<int> field, std::optional<int> greenhouse) {
  const QString text = DaysOrDash(field);
  if (!greenhouse) return text;
  const int p = *greenhouse;
  if (p == 999) return text + QLatin1Char('c');
  if (p == 888) return text + QLatin1Char('s');
  if (p == 777) return field == 777 ? QStringLiteral("-c -s") : QStringLiteral("-s");
  if (field.value_or(0) >= 0 && p >= 0)
    return text + QStringLiteral("c ") + QString::number(p) + QLatin1Char('s');
  return text;
}

QString CarenzaText(const QVariant &field, const QVariant &greenhouse) {
  std::optional<int> c, p;
  try {
    if (!field.isNull()) c = VarToIntZ(field);
  } catch (const VekError &) {
    return QString();
  }
  try {
    if (!greenhouse.isNull()) p = VarToIntZ(greenhouse);
  } catch (const VekError &) {
    return DaysOrDash(c);
  }
  return CarenzaText(c, p);
}

QString CompositionText(const QString &productCode, const QString &connectionName) {
  SqlQuery query(QStringLiteral("qComposizione"), nullptr, connectionName);
  query.setSql({QStringLiteral("select c.PERCENTUALE, c.GRAMMI_LITRO, p.DECODIFICA"),
                QStringLiteral(" from COMPOSIZIONE c"),
                QStringLiteral("left join PRINCIPI_ATTIVI p on p.CODICE = c.COD_PA"),
                QStringLiteral("where c.COD_PR = ") + QuotedStr(productCode)});
  query.open();

  struct Part {
    QString name, amount;
  };
  std::vector<Part> parts;
  for (query.first(); !query.eof(); query.next()) {
    const QVariant stored = query.fieldByName(QStringLiteral("DECODIFICA"))->value();
    const QString name = stored.isNull() ? QString() : DecodeText(stored.toString());
    if (IsBlank(name)) continue;
    const double grams = VarToFloatZ(query.fieldByName(QStringLiteral("GRAMMI_LITRO"))->value());
    const double percent = VarToFloatZ(query.fieldByName(QStringLiteral("PERCENTUALE"))->value());
    QString amount;
    if (grams > 0)
      amount = GeneralNumberText(grams) + QStringLiteral(" g/l");
    else if (percent > 0)
      amount = GeneralNumberText(percent) + QLatin1Char('%');
    else
      amount = QStringLiteral("-%");
    parts.push_back({name, amount});
  }
  // The rows come in no particular order: by name, so the text is stable.
  std::sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) {
    const int c = a.name.compare(b.name, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.amount < b.amount;
  });
  QString text;
  for (const Part &p : parts)
    AppendWithSep(text, p.name + QStringLiteral(" (") + p.amount + QLatin1Char(')'),
                  QStringLiteral(", "));
  return text;
}

bool IsLeafClassification(int id, const QString &connectionName) {
  SqlQuery query(QStringLiteral("qFertClassFigli"), nullptr, connectionName);
  query.setSql({QStringLiteral("select ID_FERT_CLASSIFICAZIONE"),
                QStringLiteral("from FERT_CLASSIFICAZIONE"),
                QStringLiteral("where ID_PADRE = ") + QString::number(id)});
  query.open();
  return query.isEmpty();
}

QStringList ReferencePeriodCodes() {
  return {QStringLiteral("C, Ciclo"), QStringLiteral("A, Anno"), QStringLiteral("S, Stagione"),
          QStringLiteral("D, 2 Anni"), QStringLiteral("T, 3 Anni")};
}

QString CatalogueFileName(const QString &productCode, const QString &companyCode) {
  const InstallConfig &config = InstallConfig::current();
  return CatalogueFileName(productCode, companyCode, config.catalogueDigitMap,
                           config.cataloguePositionOrder);
}

QString CatalogueFileName(const QString &productCode, const QString &companyCode,
                          const QString &digitMap, const QString &positionOrder) {
  const QString product = productCode.trimmed();
  const QString company = companyCode.trimmed();
  if (product.size() < 4 || company.size() < 4) return QString();
  auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
  auto mapped = [&](QChar c) { return digitMap.at(c.unicode() - '0'); };

  const QString source = product.left(4) + company.left(4);
  for (QChar c : source)
    if (!isDigit(c)) return QString();
  QString name;
  for (QChar position : positionOrder) name += mapped(source.at(position.unicode() - '1'));
  if (product.size() == 5) {
    if (!isDigit(product.at(4))) return QString();
    name += mapped(product.at(4));
  }
  return name;
}
