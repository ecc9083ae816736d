#pragma once
// The calculated texts of the printed reports: percentages of the product
// list, the interval text of a use on the product sheet, the CLP warning
// word, the update line of the page header and the sections of the
// substance sheet.
#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

// x with its own decimals, at least two (decimal comma, no thousands
// separator: 25,00, 0,125) when x > 0, else the empty text; a null or a
// value that is no number is empty too.
QString FormatPercStp(const QVariant &value);

// Appends one component line to the aligned texts of a product list row:
// when substances already holds a line, a CR LF goes before the new line of
// each of the three texts. type: the component type chosen in the product
// filter (appended after a blank when not blank).
struct ComponentLines {
  QString substances;     // SostAttiva
  QString percent;        // Perc
  QString gramsPerLitre;  // GrammiLitro
  void append(const QString &substance, const QString &type, const QVariant &percentage,
              const QVariant &grams);
};

// The interval of a use on the product sheet: CARENZA, or "-" when null;
// with CARENZA_P not null, 999 appends "c", 888 appends "s", and two values
// above 0 give CARENZA "c " CARENZA_P "s".
QString UseIntervalText(const QVariant &field, const QVariant &greenhouse);

// DecoClassCLP: "N" Nessuna, "A" Attenzione, "P" Pericolo, "I" Irritante,
// anything else empty.
QString DecoClassCLP(const QVariant &warningCode);

// "Aggiornamento del " + date (MRL report and the sheets) and
// "aggiornamento del " + date (the lists); no date gives the words alone.
QString SheetUpdateText(const QDate &date);
QString ListUpdateText(const QDate &date);

// The sections of a substance sheet (SezioniSchedaPa), in print order.
struct SubstanceSection {
  const char *caption;  // check box of TfrmSelStpPa
  const char *column;   // column of PRINCIPI_ATTIVI
  const char *title;    // printed title
};
const std::vector<SubstanceSection> &SezioniSchedaPa();
