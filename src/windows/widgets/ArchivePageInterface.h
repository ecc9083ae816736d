#pragma once
// What the main window asks of every archive page (products, active
// substances, MRL, disciplines, fertilisers, assistant). The main window
// keeps a list of these and loops over it; it knows no page's controls.
//
// A page folder has one class deriving from this (ProductPage,
// SubstancePage, ...): it creates the page's data, filter panel and data
// pages inside the shell the main window made for it (ArchivePage), and
// answers the calls below.
#include <QObject>

#include "data/PageHandOff.h"

class ArchivePage;
struct ArchivePageSpec;
class FilterPanelBase;
class TDM;
class TDmVek;

// What the pages share, handed to each at creation.
struct PageContext {
  TDM &dm;
  TDmVek &dmVek;
  // The save-query flag of "Salva Query" (the next composed statement is
  // saved to a file).
  bool *saveQueryFlag = nullptr;
};

class ArchivePageInterface : public QObject {
  Q_OBJECT
 public:
  explicit ArchivePageInterface(ArchivePage &shell);

  ArchivePage &shell() const { return shell_; }
  // The page's filter panel (null for a page without one).
  FilterPanelBase *filterPanel() const { return panel_; }

  // "Reset Filtro" (the window's show resets every page's filter); by
  // default the panel's reset.
  virtual void resetFilter();
  // Rebuilds the page's tree from the archive (the connection sequence).
  virtual void rebuildTree() {}
  // The consultation mode (0, 1, 2) changed; the name lists of the data
  // module are already rebuilt for it. By default the panel takes it.
  virtual void setConsultationMode(int mode);
  // The connection sequence has connected and rebuilt the trees.
  virtual void afterConnect() {}
  // The main window shows: the page puts its data pages and its filter tabs
  // on their first pages.
  virtual void windowShown();
  // The page became the current page of the main window, or another page
  // took its place.
  virtual void pageEntered() {}
  virtual void pageLeft() {}
  // The main window closes (after the options were written, before the
  // settings file is saved): the page stores what it keeps for the next
  // run and closes its queries. current: the page is the one shown.
  virtual void windowClosing(bool current) { Q_UNUSED(current); }
  // Work handed over by another page (or by the command line): true when
  // this page took it.
  virtual bool takeHandOff(const PageHandOff &handOff) {
    Q_UNUSED(handOff);
    return false;
  }

 signals:
  // Work for another page.
  void handOff(const PageHandOff &handOff);
  // The page wants to be the current page of the main window.
  void showRequested();

 protected:
  // Puts the panel into the page's dock, with the save-query flag of the
  // context.
  void installFilterPanel(FilterPanelBase *panel, const PageContext &context);

 private:
  ArchivePage &shell_;
  FilterPanelBase *panel_ = nullptr;
};
