#pragma once
// Pieces of filter conditions that several pages and dialogs compose.
#include <QString>

// "<column> in (select ID_PV from dbo.GET_LISTA_PV_PADRE(<id>))": the rows
// whose plant product is the node or one above it (its ancestors: a use
// authorised on "Pomacee" holds for "Melo").
QString PlantProductAncestorsCondition(const QString &column, int plantProductId);

// A list of codes as the multi-selection dialog writes it ('A','B'), each
// code re-quoted with QuotedStr, joined with "," (blanks and empty items
// dropped), so that nothing but quoted codes reaches an SQL in-list.
QString QuotedCodeList(const QString &codes);

// The select-list text of the use columns with the use tree on: every row
// shows the node's text as its use (NOME_COLTURA, NOME_DERRATA, NOME_CONCIA,
// NOME_ALTRO).
QString TreeNodeUseColumns(const QString &nodeText);

// The closing lines that keep, of the uses a row has within the chosen part
// of the tree, only those on the deepest plant-product level per use type:
// useTable the use table (IMPIEGHI_PR, IMPIEGHI_PA), ownerMatch how its
// rows belong to the listed row ("pr.COD_PRODOTTO = i2.COD_PRODOTTO"), and
// the tree's use condition, whose "PV.ID_PV" is read on the inner uses.
QStringList DeepestUseLevelLines(const QString &useTable, const QString &ownerMatch,
                                 const QString &useCondition);

class PageFilter;
class QDate;
// "L'intervallo è invertito.": a range whose lower end is above its upper
// end selects nothing, so the filter refuses it (VekError) instead of
// showing an empty list without a word.
QString InvertedRangeMessage();
void RefuseInvertedDates(const QDate &from, const QDate &to);

// "Indicare almeno una data per "<kind>".": a ticked expiry filter without
// any date would be a filter that filters nothing.
void RefuseExpiryWithoutDates(const QString &kind, const QDate &from, const QDate &to);

// Conditions "<column> >= 'dd-mm-yyyy'" and "<column> <= ..." for the dates
// that are set; the text " dal <from>", " al <to>" of those dates. Inverted
// dates are refused (RefuseInvertedDates).
QString AddDateRangeConditions(PageFilter &filter, const QString &column, const QDate &from,
                               const QDate &to);

// A condition on a table joined only to filter, as an exists on that table:
// ExistsCondition("TIPI_PER_PA tp", "tp.COD_PA = pa.CODICE",
// "tp.COD_TIPO = '0001'") is "exists (select * from TIPI_PER_PA tp where
// tp.COD_PA = pa.CODICE and tp.COD_TIPO = '0001')". Without the join the
// rows it multiplied (and "distinct" folded again) are gone.
QString ExistsCondition(const QString &table, const QString &link, const QString &condition);
