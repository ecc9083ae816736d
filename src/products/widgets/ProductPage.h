#pragma once
// The page "Prodotti commerciali" of the main window: its page data, the
// filter panel in the dock "Filtro Prodotti", the pages "Elenco", "Scheda"
// and "Dosi", and the actions of the toolbar "Prodotti" that open the
// current product's label and catalogues or hand it to the substance page.
#include "windows/widgets/ArchivePageInterface.h"

class ProductDataPagesView;
class ProductFilterPanel;
class ProductPageData;
class QAction;
class TDM;
class TdmStp;

class ProductPage : public ArchivePageInterface {
  Q_OBJECT
 public:
  ProductPage(ArchivePage &shell, const PageContext &context);
  // The shell the main window makes for the page: its tab, toolbar, filter
  // dock, data panel and data pages, with their names and captions.
  static ArchivePageSpec ShellLayout();

  ProductPageData *data;
  ProductFilterPanel *filter;
  ProductDataPagesView *pages;
  // "Etichetta": the label of the current dose row on the page "Dosi",
  // else of the current product (OpenEtichetta).
  QAction *actEtichettaPr;
  // "Catalogo e SDS": the catalogue chooser of the current product when it
  // is on sale.
  QAction *actCatalogoPr;
  // "Sostanze attive": the substances of the current product on the
  // substance page.
  QAction *actSostanzeAttivePr;
  // "Link Usi Emergenza": this year's page of emergency uses on the
  // publisher's site.
  QAction *actLinkUsiEmergenza;
  // "Stampa": the list, the sheet or (not available) the doses printed.
  QAction *actStampaPr;
  // The report module that prints for the page (the application hands it
  // over after creating it; without one "Stampa" does nothing).
  TdmStp *dmStp = nullptr;
  // "Esporta": the product list or the dose list as a text file.
  QAction *actEsporta;
  // "Esporta Excel": the product grid as a spreadsheet.
  QAction *actEsportaExcel;

  void rebuildTree() override;
  // A new connection may be another archive: the product details read for
  // the lists of the last one are forgotten.
  void afterConnect() override;
  void setConsultationMode(int mode) override;
  bool takeHandOff(const PageHandOff &handOff) override;

 public slots:
  void StampaPr();

 private:
  void LinkUsiEmergenza();
  void Esporta();
  void EsportaExcel();
  void EtichettaPr();
  void CatalogoPr();
  void SostanzeAttivePr();
  void showProductsOfSubstance(const ProductsOfSubstance &handOff);
  void showProductByRegistration(const QString &registrationNumber);

  TDM &dm_;
};
