#pragma once
// The memory tables behind the text exports of the products page
// ("Esporta"): kPrExp, one line per row of the product list, and
// kPrExpDosi, one line per row of the dose list. Their fields are the
// columns of the file in order, each headed by its display label; the
// product code leads each row but is hidden and not written.
#include <QString>

class MemTable;

// cropExpiry: the list shows the crop's use expiry ("Scadenza coltura"),
// which then goes out as a last column.
void DefineProductExportFields(MemTable &kPrExp, bool cropExpiry = false);
void DefineDoseExportFields(MemTable &kPrExpDosi);

// The names the save dialog proposes, in the user's documents folder.
QString ProductExportFileName();  // ElencoProdotti.csv
QString DoseExportFileName();     // DosiProdotti.csv
