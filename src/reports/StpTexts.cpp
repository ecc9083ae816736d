#include "reports/StpTexts.h"

#include "Common/NumberText.h"

QString FormatPercStp(const QVariant &value) {
  bool ok = false;
  const double x = value.isNull() ? 0 : value.toDouble(&ok);
  // Its own decimals, at least two: 0,125 stays 0,125.
  return ok && x > 0 ? FormatNumber(QStringLiteral("#0.00####"), x) : QString();
}

void ComponentLines::append(const QString &substance, const QString &type,
                            const QVariant &percentage, const QVariant &grams) {
  if (!substances.trimmed().isEmpty()) {
    const QString lineBreak = QStringLiteral("\r\n");
    substances += lineBreak;
    percent += lineBreak;
    gramsPerLitre += lineBreak;
  }
  substances += substance;
  if (!type.trimmed().isEmpty()) substances += QLatin1Char(' ') + type;
  percent += FormatPercStp(percentage);
  gramsPerLitre += FormatPercStp(grams);
}

QString UseIntervalText(const QVariant &field, const QVariant &greenhouse) {
  QString text = field.isNull() ? QStringLiteral("-") : QString::number(field.toInt());
  if (greenhouse.isNull()) return text;
  const int open = field.isNull() ? 0 : field.toInt();
  const int covered = greenhouse.toInt();
  if (covered == 999)
    text += QLatin1Char('c');
  else if (covered == 888)
    text += QLatin1Char('s');
  else if (open > 0 && covered > 0)
    text = QStringLiteral("%1c %2s").arg(open).arg(covered);
  return text;
}

QString DecoClassCLP(const QVariant &warningCode) {
  const QString code = warningCode.toString().trimmed();
  if (code == QLatin1String("N")) return QStringLiteral("Nessuna");
  if (code == QLatin1String("A")) return QStringLiteral("Attenzione");
  if (code == QLatin1String("P")) return QStringLiteral("Pericolo");
  if (code == QLatin1String("I")) return QStringLiteral("Irritante");
  return QString();
}

QString SheetUpdateText(const QDate &date) {
  return QStringLiteral("Aggiornamento del ") + DateText(date);
}

QString ListUpdateText(const QDate &date) {
  return QStringLiteral("aggiornamento del ") + DateText(date);
}

const std::vector<SubstanceSection> &SezioniSchedaPa() {
  static const std::vector<SubstanceSection> sections{
      {"Generale", "SC_GENERALE", "Scheda Generale"},
      {"Proprietà chimico-fisiche", "PROP_CHIMICO_FISICHE", "Proprietà chimico-fisiche"},
      {"Proprietà tossicologiche", "PROP_TOSSICOLOGICHE", "Proprietà tossicologiche"},
      {"Aspetti applicativi", "SC_ASP_APP", "Aspetti Applicativi"},
      {"Meccanismo d'azione", "MECCANISMO_AZIONE", "Meccanismo d'azione"},
      {"Comportamento nell'ambiente", "COMPORTAMENTO_NELL_AMBIENTE", "Comportamento nell'ambiente"},
      {"Aspetti legislativi", "SC_ASP_LEG", "Aspetti Legislativi"},
      {"Informazioni sanitarie", "INFORMAZIONI_SANITARIE", "Informazioni sanitarie"},
  };
  return sections;
}
