#pragma once
// One archive page of the main window: a toolbar, a dockable filter panel
// on the left, and the data panel (heading, data page control, status bar).
// The filter controls and the grids of the pages come from the page
// folders; the frame creates the page and hands it to them.
#include <QList>
#include <QMainWindow>
#include <QPair>

class QAction;
class QDockWidget;
class QLabel;
class QStatusBar;
class QTabWidget;
class QToolBar;

struct ArchivePageSpec {
  QString pageName;                      // "tsProdotti"
  QString caption;                       // tab caption
  QString toolBarTitle;                  // "Prodotti"
  QString dockName;                      // "dpFiltroPr"
  QString dockTitle;                     // "Filtro Prodotti"
  QString dataPanelName;                 // "dpDatiPr"
  QString titleName;                     // "PanelPrTitolo"
  QString pagesName;                     // "pgDatiPr"
  QList<QPair<QString, QString>> pages;  // name and caption of each data page
};

class ArchivePage : public QMainWindow {
  Q_OBJECT
 public:
  explicit ArchivePage(const ArchivePageSpec &desc, QWidget *parent = nullptr);

  const ArchivePageSpec &description() const { return spec_; }
  QToolBar *toolBar() const { return toolBar_; }
  QDockWidget *filterDock() const { return filterDock_; }
  QLabel *titlePanel() const { return title_; }
  QTabWidget *dataPages() const { return pages_; }
  QStatusBar *pageStatusBar() const { return statusBar_; }
  // A data page by name.
  QWidget *dataPage(const QString &name) const;
  // An action of the page's toolbar, with its object name.
  QAction *addToolBarAction(const QString &name, const QString &caption);

  // Puts the page's filter controls into the dock (the dock owns them).
  void setFilterPanel(QWidget *panel);
  // Auto-hide: the dock hides and a button on a vertical bar at the left
  // shows it while the mouse is over it; fixed: the dock stays docked.
  void setFilterAutoHide(bool autoHide);
  bool filterAutoHide() const { return autoHide_; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  ArchivePageSpec spec_;
  QToolBar *toolBar_;
  QToolBar *sideBar_;
  QDockWidget *filterDock_;
  QLabel *title_;
  QTabWidget *pages_;
  QStatusBar *statusBar_;
  bool autoHide_ = false;
  bool filterWidthSet_ = false;
};
