#pragma once
// What the product page gives the report module to print product sheets:
// the tables of one sheet (the product record and its three detail lists),
// and a walk over the listed products that yields each one's sheet.
//
// The report module never moves a page's list or sheet: the page decides
// how it reads each product (the product page reads them through a sheet
// of its own, so the list keeps its row and the shown sheet its product).
#include <QString>

class MemTable;

// One product's sheet: the record (one row, e.g. qPrDati) with its
// distributors (RAGIONE_SOCIALE, WEB1), composition (SostanzaAttiva,
// PERCENTUALE, GRAMMI_LITRO) and summary of uses (Decodifica, CARENZA,
// CARENZA_P, REVOCATO, SCADENZA_IMP). Null tables print nothing.
struct ProductSheetTables {
  const MemTable *sheet = nullptr;
  const MemTable *distributors = nullptr;
  const MemTable *composition = nullptr;
  const MemTable *uses = nullptr;
};

class ProductSheetWalk {
 public:
  virtual ~ProductSheetWalk() = default;
  // How many products the list holds.
  virtual int productCount() const = 0;
  // The sheet of the index-th listed product (list order); valid until the
  // next call. Throws VekError when the archive fails.
  virtual ProductSheetTables product(int index) = 0;
};
