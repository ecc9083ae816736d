#pragma once
// The label-dose grid dbGridPrDosi of the page "Dosi" over qPrDosi: one
// group per product (the hidden name column), the interval text, the
// colours of expired and expiring doses, and the text buttons of the long
// fields.
#include <QDateTime>
#include <QString>
#include <optional>

#include "Common/GridData.h"

// Colour of a dose row: SCADENZA_DOSI set and not after `now` red, set and
// after `now` orange, else none. A dose expiring today is red.
GridStyle DoseRowStyle(const MemTable &table, int record, const QDateTime &now);

// The "I.S." text of a dose: EX_IS when both SCADENZA_DOSI and EX_IS are
// set, else CarenzaText of CARENZA and CARENZA_P.
QString DoseIntervalText(const MemTable &table, int record);

// The columns of dbGridPrDosi; rows coloured against the clock at the time
// they are drawn. CARENZA and CARENZA_P start hidden (the filter shows the
// interval on crop nodes).
void DefineProductDoseColumns(GridData &grid);

// The text window of a button column: the field it shows, its title and
// size. Empty for columns without a text window.
struct DoseTextWindow {
  QString fieldName;
  QString caption;
  int width = 300;
  int height = 200;
};
std::optional<DoseTextWindow> DoseTextWindowFor(const QString &columnName);
