#pragma once
// The text exports of the products page ("Esporta"): the product list as
// kPrExp, with the registration data of each product read from its sheet
// record, or the dose list as kPrExpDosi, written as a semicolon-separated
// file (reports/CsvWriter.h) chosen by the user.
//
// The lists are read record by record without moving their cursors, so the
// list position the user had is the one he finds afterwards, also when the
// export fails.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class MemTable;

enum class ListExport { Products, Doses };

// kPrExp (reports/ExportTables.h, emptied first) from the records of the
// product list qPr, in the order given (the order the grid shows them;
// empty: every record in table order); the sheet record of each product is
// read on the connection (once per product).
void FillProductExport(const MemTable &qPr, const QString &connectionName, MemTable &kPrExp,
                       const std::vector<int> &records = {});
// kPrExpDosi (emptied first) from the records of the dose list qPrDosi, in
// the same way.
void FillDoseExport(const MemTable &qPrDosi, MemTable &kPrExpDosi,
                    const std::vector<int> &records = {});

// The whole action on a list: with the list closed or empty the warning
// "Effettuare prima una selezione"; else the file dialog "Nome del file di
// Backup" proposing ElencoProdotti.csv or DosiProdotti.csv in the documents
// folder; the table filled and written; "Esportazione dati terminata.". An
// error is shown in the error box and nothing more happens. Returns the
// file written (empty when none was). busy, when given, is called once the
// file is chosen and what it returns is kept until the file is written (the
// page shows its wait cursor that long).
using BusyIndicator = std::function<std::shared_ptr<void>()>;
// records: the list's records in the order the grid shows them (empty:
// table order). cropExpiry: the product list shows "Scadenza coltura",
// which the file then carries too.
QString ExportProductList(ListExport which, const MemTable &list, const QString &connectionName,
                          const BusyIndicator &busy = {}, const std::vector<int> &records = {},
                          bool cropExpiry = false);
