#pragma once
// The page "LMR: livelli massimi di residui" of the main window: its page
// data, the filter panel in the dock "Filtro LMR", the pages "Elenco LMR",
// "Scheda Prodotto Vegetale" and "Scheda LMR", and the actions of the
// toolbar "Lmr" that hand the substance of the current row to the
// substance page.
#include "windows/widgets/ArchivePageInterface.h"

class LimitDataPagesView;
class LimitFilterPanel;
class LimitPageData;
class QAction;
class TdmStp;

class LimitPage : public ArchivePageInterface {
  Q_OBJECT
 public:
  LimitPage(ArchivePage &shell, const PageContext &context);
  // The shell the main window makes for the page: its tab, toolbar, filter
  // dock, data panel and data pages, with their names and captions.
  static ArchivePageSpec ShellLayout();

  LimitPageData *data;
  LimitFilterPanel *filter;
  LimitDataPagesView *pages;
  // "Sostanza Attiva": the sheet of the current row's substance.
  QAction *actSostanzaAttivaLmr;
  // "Tutti i prodotti": every product that contains it.
  QAction *actProdottiSALmr;
  // "Normativa" and "EU Pesticides DB": the regulation document and the
  // European database page of the current row's substance.
  QAction *actDecreti;
  QAction *actDbPesticidi;
  // "Stampa": the MRL report of the list.
  QAction *actStampaLMR;
  // The report module that prints for the page (the application hands it
  // over after creating it; without one "Stampa" does nothing).
  TdmStp *dmStp = nullptr;

  void rebuildTree() override;
  void afterConnect() override;
  bool takeHandOff(const PageHandOff &handOff) override;

 public slots:
  void StampaLMR();

 private:
  // The current row's value of a field; empty, after the guard's warning,
  // when the list is not open.
  QString currentValue(const char *field) const;
  void Decreti();
  void DbPesticidi();
  void substanceOfRow(SubstanceOfLimit::Then then);
  void showLimitsOfSubstance(const LimitsOfSubstance &handOff);
};
