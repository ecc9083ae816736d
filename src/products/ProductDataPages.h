#pragma once
// The data pages of "Prodotti commerciali" (pgDatiPr): "Elenco" over the
// product list qPr, "Scheda" with the sheet of the current product, "Dosi"
// over the dose list qPrDosi. This is their logic: the calculated fields of
// the two lists, the sheet that follows the current product, and what each
// page opens, closes and positions when it shows.
//
// The lists belong to ProductPageData (the product filter composes and
// opens them); create this object before any grid shows them and before
// the first filter run, so that their fields exist from the start.
#include <QObject>
#include <QString>

#include "products/ProductListFields.h"
#include "products/ProductSheet.h"

class MemTable;
class ProductPageData;

class ProductDataPages : public QObject {
  Q_OBJECT
 public:
  ProductDataPages(ProductPageData &data, ProductListContext context, QObject *parent = nullptr);

  ProductPageData &pageData() { return data_; }
  MemTable &qPr();
  MemTable &qPrDosi();
  ProductListCalc &calc() { return calc_; }
  ProductSheet &sheet() { return sheet_; }

  // COD_PRODOTTO of the current row of a list (empty when none).
  static QString currentProduct(const MemTable &list);
  // Moves a list to its first row of the product; false, and no move, when
  // it has none (or is not open).
  static bool locateProduct(MemTable &list, const QString &productCode);

  // The current product is one for the three pages: the list's current row
  // is it on "Elenco" and "Scheda" (the sheet's list is the same list), the
  // dose list follows it on "Dosi", and a dose row picked there makes its
  // product the current one when "Dosi" is left.
  //
  // "Elenco" shows: the sheet queries close (moving through the list then
  // reads nothing per row but the calculated fields). The list stays on its
  // product (coming from "Dosi" it has moved already).
  void listPageShown(bool doseView);
  // "Scheda" shows: with rows in the list, the sheet opens for the current
  // product and is refreshed for the consultation mode.
  void sheetPageShown(int consultationMode);
  // "Dosi" shows: with the dose view on and the list open, the dose list
  // moves to the first dose of the current product, however long it is (a
  // search in memory).
  void dosePageShown(bool doseView);
  // "Dosi" is left: with the dose view on, the list moves to the product of
  // the current dose row.
  void dosePageLeft(bool doseView);
  // The product the page's actions act on: the product of the current dose
  // row on the dose page, the current product of the list elsewhere (empty
  // when none).
  QString actionProduct(bool dosePage) const;
  // The adversity name of the status bar (dbLbAvversita): NOME_ITA of the
  // current dose row on the dose page, of the current product otherwise.
  QString adversityName(bool dosePage) const;

 private:
  void followList();

  ProductPageData &data_;
  ProductListCalc calc_;
  ProductSheet sheet_;
};
