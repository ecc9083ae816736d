#pragma once
// The page "Disciplinari" of the main window: its page data, the filter
// panel in the dock "Filtro Disciplinari", the list, count and comparison
// pages, and the actions of the toolbar "Disciplinari" that hand the
// current rule to the product, substance and MRL pages.
#include "windows/widgets/ArchivePageInterface.h"

class DisciplineDataPagesView;
class DisciplineFilterPanel;
class DisciplinePageData;
class QAction;
class QMenu;
class QToolButton;

class DisciplinePage : public ArchivePageInterface {
  Q_OBJECT
 public:
  DisciplinePage(ArchivePage &shell, const PageContext &context);
  // The shell the main window makes for the page: its tab, toolbar, filter
  // dock, data panel and data pages, with their names and captions.
  static ArchivePageSpec ShellLayout();

  // A new connection may be another archive.
  void afterConnect() override;

  DisciplinePageData *data;
  DisciplineFilterPanel *filter;
  DisciplineDataPagesView *pages;
  QAction *actDisc_Prodotti;
  QAction *actDisc_SA;
  QToolButton *btnSubEditaLmr;
  QMenu *mnuLmrDisc;
  QAction *actLMRDiscS1;
  QAction *actLMRDiscS2;
  QAction *actLMRDiscS3;
  QAction *actDisc_Stampa;

 private:
  bool listed();
  void Disc_Prodotti();
  void Disc_SA();
  void LmrDisc(int substance);
  void prepareLmrMenu();
  void followPage(QWidget *page);

  TDM &dm_;
};
