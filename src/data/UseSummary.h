#pragma once
// The summary of the authorised uses of a product or of an active substance
// (panel " Riepilogo Impieghi" of the two sheets): its statement, its grid
// grouped by use type, its colours, and the rule that shows the reference
// column and widens the panel. One rule for both sheets.
#include <QString>
#include <QStringList>

#include "Common/GridData.h"

// Whose uses: a product's (IMPIEGHI_PR, parameter COD_PRODOTTO) or a
// substance's (IMPIEGHI_PA, parameter CODICE).
enum class UseSummaryOf { Product, Substance };

// The design-time statement, without its closing lines.
QStringList UseSummaryBaseStatement(UseSummaryOf of);
// The statement for a consultation mode: the base statement, the condition
// on revoked uses for modes 1 and 2, the order by use type and use (the
// four named types start with a blank and come before "Altri impieghi").
QStringList UseSummaryStatement(UseSummaryOf of, int consultationMode);

// Colour of a use: CARENZA_DIVERSA orange, else REVOCATO red, else none.
GridStyle UseSummaryRowStyle(const MemTable &table, int record);
// The group text without its first " : ": the use type alone.
QString UseSummaryGroupText(const QString &text);

// Columns of the summary grid (dbgRiepilogoImpPr, dbgRiepilogoImpPa):
// grouped by the hidden TipoImp, group rows bold; the interval as the
// product's interval text ("I.S.") or the substance's days ("I.S. min.").
void DefineUseSummaryColumns(GridData &grid, UseSummaryOf of);
// The component names of the summary grid and of its reference column.
QString UseSummaryGridName(UseSummaryOf of);
QString UseSummaryReferenceColumn(UseSummaryOf of);

// The reference column (RIFERIMENTO) shows when a use has one; the panel
// is then 330 pixels wide instead of 280.
struct UseSummaryLayout {
  bool referenceColumn = false;
  int panelWidth = 280;
};
UseSummaryLayout UseSummaryLayoutOf(const MemTable &uses);
