#pragma once
// The data side of the page "Prodotti commerciali" on screen: the pages
// "Elenco", "Scheda" and "Dosi" of pgDatiPr, the dose switch cbRicercaDosi
// on the options strip pnOpz beside the page tabs, and the status bar
// sbDatiPr (the filter text in its first panel, the adversity name of the
// current row dbLbAvversita in the second).
//
// The frame creates the page shell (pgDatiPr with its three pages, the
// status bar), the page data and the filter panel, then this view, before
// the first filter runs:
//   auto *view = new ProductDataPagesView(data, dm, *panel, page->dataPages(),
//                                         page->pageStatusBar(), page);
//   view->setConsultationMode(mode);  // and on every change of the mode
#include <QObject>
#include <memory>

#include "products/ProductDataPages.h"

class ProductDosesPage;
class ProductFilterPanel;
struct ProductFilterResult;
class ProductListPage;
class ProductPageData;
class ProductSheetPage;
class QCheckBox;
class QLabel;
class QStatusBar;
class QTabWidget;
class TDM;

class ProductDataPagesView : public QObject {
  Q_OBJECT
 public:
  // pgDatiPr: the data page control; its pages tsPrDatiElenco,
  // tsPrDatiScheda and tsPrElencoDosi are used when it has them, created
  // otherwise. sbDatiPr: the page's status bar.
  ProductDataPagesView(ProductPageData &data, TDM &dm, ProductFilterPanel &filter,
                       QTabWidget *pgDatiPr, QStatusBar *sbDatiPr, QObject *parent = nullptr);
  ~ProductDataPagesView() override;

  ProductDataPages &logic() { return *logic_; }

  QTabWidget *pgDatiPr;
  QWidget *tsPrDatiElenco;
  QWidget *tsPrDatiScheda;
  QWidget *tsPrElencoDosi;
  ProductListPage *listPage;
  ProductSheetPage *sheetPage;
  ProductDosesPage *dosesPage;
  QWidget *pnOpz;
  QCheckBox *cbRicercaDosi;
  QLabel *sbDatiPrFiltro;  // first panel of the status bar
  QLabel *dbLbAvversita;

  // Item of rgTipoConsulta (0, 1, 2). A change refreshes the sheet when it
  // shows.
  void setConsultationMode(int mode);
  // The sheet refresh: summary of uses for the consultation mode,
  // pictograms, all summary groups expanded, the list grid's order and
  // column filters on the sheet list.
  void refreshSheet();

 signals:
  // Double click on a component of the sheet: the substance's sheet.
  void substanceActivated(const QString &substanceCode);
  // "Note su Riep.Impieghi" of the sheet.
  void useNotesRequested();

 private:
  // The screen side of the sheet refresh: groups expanded, the list's
  // order and filters on the sheet list.
  void showSheetView();
  void pageChanged(int index);
  // After every run, also one without a filter: the columns the run shows
  // or hides, no grid-side column filters, the mixture grouping.
  void onFilterApplied(const ProductFilterResult &result);
  void onFilterReset();
  void updateAdversityName();

  ProductPageData &data_;
  ProductFilterPanel &filter_;
  std::unique_ptr<ProductDataPages> logic_;
  QWidget *previousPage_ = nullptr;
  // The current product while the dose switch runs the filter again.
  QString productBeforeRerun_;
  int consultationMode_ = 0;
};
