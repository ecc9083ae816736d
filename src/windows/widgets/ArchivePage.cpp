#include "windows/widgets/ArchivePage.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/FilterPanelBase.h"

namespace {

// The narrowest the data pages get beside the filter panel.
constexpr int kDataPagesMinimumWidth = 320;
// The width the filter panel opens with: its controls fit, and at 1200
// pixels the data pages beside it show a sheet whole.
constexpr int kFilterPanelWidth = 330;

}  // namespace

ArchivePage::ArchivePage(const ArchivePageSpec &desc, QWidget *parent)
    : QMainWindow(parent, Qt::Widget), spec_(desc) {
  setObjectName(desc.pageName);
  setWindowTitle(desc.caption);
  setDockOptions(QMainWindow::AnimatedDocks);

  toolBar_ = new QToolBar(desc.toolBarTitle, this);
  toolBar_->setObjectName(QStringLiteral("bar") + desc.pageName.mid(2));
  toolBar_->setMovable(false);
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addToolBar(Qt::TopToolBarArea, toolBar_);

  filterDock_ = new QDockWidget(desc.dockTitle, this);
  filterDock_->setObjectName(desc.dockName);
  filterDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  filterDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  filterDock_->setMinimumWidth(260);
  addDockWidget(Qt::LeftDockWidgetArea, filterDock_);
  filterDock_->installEventFilter(this);

  sideBar_ = new QToolBar(desc.dockTitle, this);
  sideBar_->setObjectName(desc.dockName + QStringLiteral("Bar"));
  sideBar_->setMovable(false);
  QAction *reveal = sideBar_->addAction(desc.dockTitle);
  connect(reveal, &QAction::hovered, filterDock_, &QWidget::show);
  connect(reveal, &QAction::triggered, filterDock_, &QWidget::show);
  addToolBar(Qt::LeftToolBarArea, sideBar_);
  sideBar_->hide();

  auto *dataPanel = new QWidget(this);
  dataPanel->setObjectName(desc.dataPanelName);
  title_ = new ElidedLabel(dataPanel);
  title_->setObjectName(desc.titleName);
  title_->setMargin(4);
  QFont titleFont = title_->font();
  titleFont.setBold(true);
  title_->setFont(titleFont);
  pages_ = new QTabWidget(dataPanel);
  pages_->setObjectName(desc.pagesName);
  // What a data page shows (a sheet's long texts, a wide grid) never takes
  // width from the filter panel: the panel keeps its width across page
  // changes and the page makes do with the rest.
  pages_->setMinimumWidth(kDataPagesMinimumWidth);
  for (const auto &[name, caption] : desc.pages) {
    auto *page = new QWidget(pages_);
    page->setObjectName(name);
    new QVBoxLayout(page);
    pages_->addTab(page, caption);
  }
  statusBar_ = new QStatusBar(dataPanel);
  statusBar_->setObjectName(QStringLiteral("stBar") + desc.pageName.mid(2));
  statusBar_->setSizeGripEnabled(false);
  auto *layout = new QVBoxLayout(dataPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(title_);
  layout->addWidget(pages_, 1);
  layout->addWidget(statusBar_);
  setCentralWidget(dataPanel);
}

QWidget *ArchivePage::dataPage(const QString &name) const {
  return pages_->findChild<QWidget *>(name);
}

QAction *ArchivePage::addToolBarAction(const QString &name, const QString &caption) {
  auto *action = new QAction(caption, this);
  action->setObjectName(name);
  toolBar_->addAction(action);
  return action;
}

void ArchivePage::setFilterPanel(QWidget *panel) {
  filterDock_->setWidget(panel);
}

void ArchivePage::setFilterAutoHide(bool autoHide) {
  autoHide_ = autoHide;
  sideBar_->setVisible(autoHide);
  filterDock_->setVisible(!autoHide);
}

bool ArchivePage::eventFilter(QObject *watched, QEvent *event) {
  // A filter panel's content would ask for the width of its widest list
  // item; its controls fit a narrower panel (FitToPanelWidth), so it opens
  // at one width for every page instead (the user may drag it). Another
  // panel (the assistant's entry form) keeps the width it asks for. The
  // layout takes a width only once the dock is shown.
  if (watched == filterDock_ && event->type() == QEvent::Show && !filterWidthSet_) {
    filterWidthSet_ = true;
    if (qobject_cast<FilterPanelBase *>(filterDock_->widget()))
      resizeDocks({filterDock_}, {kFilterPanelWidth}, Qt::Horizontal);
  }
  // An auto-hidden panel goes away again when the mouse leaves it.
  if (watched == filterDock_ && autoHide_ && event->type() == QEvent::Leave &&
      !filterDock_->isFloating())
    filterDock_->hide();
  return QMainWindow::eventFilter(watched, event);
}
