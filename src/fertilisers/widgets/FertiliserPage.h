#pragma once
// The page "Fertilizzanti" of the main window: its page data, the filter
// panel in the dock "Filtro Fertilizzanti", the pages "Elenco", "Scheda"
// and "Titoli", and the actions of the toolbar "Fertilizzanti": the
// catalogue of the current fertiliser and the publisher's form for
// reporting a fertiliser.
#include <functional>

#include "windows/widgets/ArchivePageInterface.h"

class QAction;
class FertiliserDataPagesView;
class FertiliserFilterPanel;
class FertiliserPageData;

class FertiliserPage : public ArchivePageInterface {
  Q_OBJECT
 public:
  FertiliserPage(ArchivePage &shell, const PageContext &context);
  // The shell the main window makes for the page: its tab, toolbar, filter
  // dock, data panel and data pages, with their names and captions.
  static ArchivePageSpec ShellLayout();

  FertiliserPageData *data;
  FertiliserFilterPanel *filter;
  FertiliserDataPagesView *pages;
  QAction *actCatalogoFert;
  QAction *actSegnalaFert;

  // Opens the catalogue of a fertiliser (ID_FERT_PROD): the catalogue
  // chooser of the document openers, reading on the page's connection,
  // unless replaced.
  std::function<void(int fertiliserId)> openCatalogue;

  void rebuildTree() override;
  // A new connection may be another archive: the title values read for the
  // titles table of the last one are forgotten.
  void afterConnect() override;

 private:
  void CatalogoFert();
  void SegnalaFert();
};
