#pragma once
// The page "Prodotti commerciali" of the main window: its page data, the
// filter panel in the dock "Filtro Prodotti", the pages "Elenco", "Scheda"
// and "Dosi", and the actions of the toolbar "Prodotti" that hand the
// current product to the substance page.
#include "windows/widgets/ArchivePageInterface.h"

class ProductDataPagesView;
class ProductFilterPanel;
class ProductPageData;
class QAction;

class ProductPage : public ArchivePageInterface {
  Q_OBJECT
 public:
  ProductPage(ArchivePage &shell, const PageContext &context);

  ProductPageData *data;
  ProductFilterPanel *filter;
  ProductDataPagesView *pages;
  // "Sostanze attive": the substances of the current product on the
  // substance page.
  QAction *actSostanzeAttivePr;

  void rebuildTree() override;
  void setConsultationMode(int mode) override;
  bool takeHandOff(const PageHandOff &handOff) override;

 private:
  void SostanzeAttivePr();
  void showProductsOfSubstance(const ProductsOfSubstance &handOff);
  void showProductByRegistration(const QString &registrationNumber);
};
