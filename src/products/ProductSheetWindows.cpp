#include "products/ProductSheetWindows.h"

#include <QStringList>

#include "windows/HtmlTable.h"
#include "windows/HtmlText.h"

InfoWindowContent HPhrasesWindow(const MemTable &qFrasiH, const QString &productName) {
  return {DataSetToHtmlTable(qFrasiH, QStringLiteral("Frasi H ") + productName,
                             QStringLiteral("h5"), QStringLiteral("PrVEK")),
          0, 0};
}

QString NoHPhrasesText() {
  return QStringLiteral("Nessuna Frase H presente il Prodotto corrente.");
}

InfoWindowContent UseNotesWindow(const QString &productName, const QString &notes) {
  const QStringList lines{
      QStringLiteral("<h5>") + HtmlText(productName) + QStringLiteral("</h5>"),
      QStringLiteral("<table border=\"1\">"),
      QStringLiteral("<tr><th>Note su Riepilogo Impieghi</th></tr>"),
      QStringLiteral("<tr><td>") + HtmlText(notes) + QStringLiteral("</td></tr>"),
      QStringLiteral("</table>")};
  return {lines.join(QLatin1Char('\n')), 450, 300};
}

InfoWindowContent BufferZoneWindow() {
  const QStringList lines{
      QStringLiteral("L'etichetta riporta delle distanze di sicurezza "),
      QStringLiteral("da rispettare per la sicurezza di organismi "),
      QStringLiteral("acquatici/antropodi non bersaglio/vegetazione non bersaglio/astanti  e "
                     "residenti."),
      QStringLiteral("Aprire l'etichetta per maggiori dettagli.")};
  return {lines.join(QLatin1Char('\n')), 300, 250};
}
