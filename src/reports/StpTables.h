#pragma once
// The memory tables of the report module and how they are filled: copies of
// a page's list, the product sheet rows and their detail lists, and the
// texts of the product list read for all listed products at once.
#include <QHash>
#include <QStringList>
#include <vector>

#include "Common/MemTable.h"
#include "reports/StpTexts.h"

// Copies every record of source (in its record order) into target, which
// takes the same fields (calculated ones become plain), then the extra
// string fields (empty), then the fields of alsoRead that source lacks
// (null), so the reports can read them by name. target ends unsorted.
void CopyListInto(const MemTable &source, MemTable &target, const QStringList &extraFields,
                  const QStringList &alsoRead);

// TmpStpSchedaPr (the product sheet fields, NomeCommercialeD and
// DecoClassCLP calculated) and kSchedePa (DecodificaD, TITOLO, MEMO and
// Ordine, the section's place in SezioniSchedaPa()).
void DefineSheetTables(MemTable &sheets, MemTable &substanceSections);

// The row of TmpStpSchedaPr for a record of a product sheet. wholeRecord:
// every field of the sheet by name (one product); otherwise only the fields
// the multi-product form copies, the others null. DATA_REG only when later
// than the zero date.
MemTable::Row SheetRowOf(const MemTable &sheet, int record, const MemTable &target,
                         bool wholeRecord);

// The fields of the three sub-lists, and their rows read by name (missing
// fields null; a null or closed table gives no rows).
QStringList DistributorFields();  // RAGIONE_SOCIALE, WEB1
QStringList CompositionFields();  // SostanzaAttiva, PERCENTUALE, GRAMMI_LITRO
QStringList UseFields();          // Decodifica, CARENZA, CARENZA_P, REVOCATO, SCADENZA_IMP
std::vector<MemTable::Row> RowsOf(const MemTable *table, const QStringList &fields);

// What the product list prints beside a product: its components (one line
// each, ordered by substance code, the key of the composition) and its
// companies (one per line, by name).
struct ProductListText {
  ComponentLines components;
  QString companies;
};
using ProductListTexts = QHash<QString, ProductListText>;
// Reads the texts of the listed products with two statements per few
// hundred products (the per-product statements qComposizione and qAziende
// give the same lines).
ProductListTexts ReadProductListTexts(const QString &connectionName, const QStringList &codes,
                                      const QString &componentType);
