#pragma once
// The small information windows of the product sheet: its H phrases
// ("Frasi H"), the notes on its summary of uses ("Note su Riep.Impieghi")
// and the notice of its buffer zones ("Distanze di sicurezza"). Each gives
// the HTML body and size of the window; the sheet shows it.
#include <QString>

class MemTable;

struct InfoWindowContent {
  QString body;
  int width = 0;  // 0: the window's own size
  int height = 0;
};

// The H phrases of the product (codes and descriptions) as a table headed
// "Frasi H " and the product's name, in the default size; an empty body
// when the product has none (the caller warns NoHPhrasesText()).
InfoWindowContent HPhrasesWindow(const MemTable &qFrasiH, const QString &productName);
QString NoHPhrasesText();  // "Nessuna Frase H presente il Prodotto corrente."

// The notes on the summary of uses in a one-cell table under the product's
// name, 450 by 300. Name and notes are written as text (HTML-escaped, line
// breaks kept).
InfoWindowContent UseNotesWindow(const QString &productName, const QString &notes);

// The four lines of the buffer-zone notice, 300 by 250.
InfoWindowContent BufferZoneWindow();
