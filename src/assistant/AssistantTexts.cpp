#include "assistant/AssistantTexts.h"

#include <QRegularExpression>

#include "Common/VEKUtils.h"
#include "windows/HtmlText.h"

QString ProductCheckMessage(const QString &productName, const QString &cropName, bool notOrganic,
                            bool notUsableOnCrop) {
  const QString p = QStringLiteral("ATTENZIONE. Il prodotto ") + productName;
  QString m;
  if (notOrganic) m = p + QStringLiteral(" non è autorizzato in agricoltura biologica");
  if (notUsableOnCrop) {
    const QString t =
        QStringLiteral(" non risulta impiegabile per la coltura ") + cropName + QLatin1Char('.');
    m = m.isEmpty() ? p + t : m + QStringLiteral(" e") + t;
  }
  return m;
}

std::optional<int> IntervalDays(const QString &intervalText) {
  if (!IsNumber(intervalText)) return std::nullopt;
  bool ok = false;
  const int days = intervalText.trimmed().toInt(&ok);
  if (!ok || days < 0) return std::nullopt;
  return days;
}

std::optional<QDate> FirstHarvestDate(const QDateTime &treatment, const QString &intervalText) {
  const std::optional<int> days = IntervalDays(intervalText);
  if (!days || !treatment.isValid()) return std::nullopt;
  return treatment.date().addDays(*days);
}

QString IntervalInfoHtml(const QString &productName, const QString &cropName,
                         const QString &adversityName, const QDateTime &treatment,
                         const QString &intervalText) {
  QStringList lines;
  lines << QStringLiteral("Prodotto: ") + HtmlText(productName) + QStringLiteral("<br>");
  lines << QStringLiteral("Coltura: ") + HtmlText(cropName) + QStringLiteral("<br>");
  lines << QStringLiteral("Avversità: ") + HtmlText(adversityName) + QStringLiteral("<br><br>");
  lines << QStringLiteral("Data e ora del trattamento: ") +
               (treatment.isValid() ? treatment.toString(QStringLiteral("dd-MM-yyyy HH:mm"))
                                    : QString()) +
               QStringLiteral("<br><br>");
  lines << QStringLiteral("IS (N. giorni dall'ultimo trattamento alla raccolta): ") +
               HtmlText(intervalText) + QStringLiteral("<br><br>");
  if (const std::optional<QDate> harvest = FirstHarvestDate(treatment, intervalText))
    lines << QStringLiteral("<b>Prima data utile di raccolta: ") +
                 harvest->toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("</b><br><br>");
  return lines.join(QStringLiteral("\r\n"));
}

QString OneLineText(const QString &text) {
  static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
  QStringList lines;
  for (const QString &line : text.split(lineBreak))
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  return lines.join(QStringLiteral("; "));
}

QString PlanExportTitle(const QDateTime &moment) {
  return QStringLiteral("Assistente_Trattamenti_") + moment.toString(QStringLiteral("yyMMddHHmm"));
}

QString ColumnOptionsInfoText() {
  return QStringLiteral(
      "In questa sezione puoi personalizzare i campi visualizzati ed esportati attraverso "
      "l'Assistente ai trattamenti. \r\nI campi con la spunta vengono visualizzati ed "
      "esportati. \r\nPremendo il pulsante SALVA, VEK memorizza queste impostazioni anche per le "
      "prossime aperture del programma.");
}
