#pragma once
// The page "Sostanze attive" of the main window: its page data, the filter
// panel in the dock "Filtro Sostanze Attive", the pages "Elenco" and
// "Scheda", and the actions of the toolbar "Sostanze Attive" that hand the
// current substance to the product page and to the MRL page.
#include "windows/widgets/ArchivePageInterface.h"

class QAction;
class SubstanceDataPagesView;
class SubstanceFilterPanel;
class SubstancePageData;
class TDM;
class TdmStp;

class SubstancePage : public ArchivePageInterface {
  Q_OBJECT
 public:
  SubstancePage(ArchivePage &shell, const PageContext &context);
  // The shell the main window makes for the page: its tab, toolbar, filter
  // dock, data panel and data pages, with their names and captions.
  static ArchivePageSpec ShellLayout();

  SubstancePageData *data;
  SubstanceFilterPanel *filter;
  SubstanceDataPagesView *pages;
  // The products of the current substance: alone, in mixtures, all.
  QAction *actProdottiSingoli;
  QAction *actProdottiInMiscela;
  QAction *actTuttiProdotti;
  // "LMR": the limits of the current substance on the MRL page.
  QAction *actLmrPr;
  // "Normativa": the regulation document of the current substance.
  QAction *actDecreti;
  // "EU Pesticides DB": its page in the European database.
  QAction *actDbPesticidi;
  // "Stampa": the list or the sheet printed.
  QAction *actStampaPa;
  // The report module that prints for the page (the application hands it
  // over after creating it; without one "Stampa" does nothing).
  TdmStp *dmStp = nullptr;
  // "Esporta Excel" and its shortcut Ctrl+Alt+E: the list as a spreadsheet.
  QAction *actEsportaExcel;
  QAction *actEsportaExcelSC;

  void rebuildTree() override;
  void setConsultationMode(int mode) override;
  void windowShown() override;
  bool takeHandOff(const PageHandOff &handOff) override;

 public slots:
  void StampaPa();

 private:
  QString currentValue(const char *field) const;
  void Decreti();
  void DbPesticidi();
  void EsportaExcel();
  void productsOfSubstance(ProductsOfSubstance::Mix mix);
  void showSubstancesOfProduct(const SubstancesOfProduct &handOff);
  void LmrPr();
  // The substance of a row of the MRL list: its sheet, or all its products.
  void showSubstanceOfLimit(const SubstanceOfLimit &handOff);

  TDM &dm_;
};
