// Start-up, connection, page changes and closing of the main window.
#include <QCheckBox>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <exception>

#include "Common/DisplayTexts.h"
#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "Common/widgets/GridRoutines.h"
#include "app/FrameTexts.h"
#include "app/WindowPlacement.h"
#include "app/widgets/OptionsPage.h"
#include "app/widgets/TfrmMain.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/ArchivePageInterface.h"
#include "windows/widgets/ConnectingWindow.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/RadioGroup.h"

namespace {

const QColor kHighlightedTab(219, 113, 0);

}  // namespace

// ------------------------------------------------------------------ creation

void TfrmMain::FormCreate() {
  SaveQueryFlag = false;

  try {
    hooks_.connect();
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    DisconnettiServer();
    if (terminated_) return;
  }

  ApplyOptions(ReadMainOptions(dm_.Settings(), dm_.Cloud));
  RestoreWindowPlacement();
  optionsLoaded_ = true;
  ArchiviConsultaChange();
  TipoConsultaChange();
  FiltroAutoHideChange();
  connect(Options->rgArchiviConsulta, &RadioGroup::itemIndexChanged, this,
          &TfrmMain::ArchiviConsultaChange);
  connect(Options->rgTipoConsulta, &RadioGroup::itemIndexChanged, this,
          &TfrmMain::TipoConsultaChange);
  connect(Options->rgTipoEtic, &RadioGroup::itemIndexChanged, this, &TfrmMain::TipoConsultaChange);
  connect(Options->rgFiltroAutoHide, &RadioGroup::itemIndexChanged, this,
          &TfrmMain::FiltroAutoHideChange);
}

void TfrmMain::RestoreWindowPlacement() {
  // Maximized the first time; a place no screen shows any more is
  // forgotten.
  const WindowPlacement placement = ReadWindowPlacement(dm_.Settings());
  bool visible = false;
  for (const QScreen *screen : QGuiApplication::screens())
    visible |= screen->availableGeometry().intersects(placement.geometry);
  if (placement.stored && visible) {
    setGeometry(placement.geometry);
    if (placement.maximized) setWindowState(windowState() | Qt::WindowMaximized);
  } else {
    // The screen's free area first: where no window manager maximizes (a
    // bare X server), the window still opens as large as the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
      setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
  }
}

void TfrmMain::ApplyOptions(const MainOptions &options) {
  Options->edPathArchivi->setText(options.pathArchivi);
  Options->rgArchiviConsulta->setItemIndex(options.archiviConsulta);
  Options->rgTipoEtic->setItemIndex(options.tipoEtic);
  Options->rgTipoConsulta->setItemIndex(options.tipoConsulta);
  Options->rgFiltroAutoHide->setItemIndex(options.filtroAutoHide);
  Options->cbDiscDef->setEditValue(options.discDef);
}

// ------------------------------------------------------------------ options

void TfrmMain::ArchiviConsultaChange() {
  const int index = Options->rgArchiviConsulta->itemIndex();
  Options->edPathArchivi->setEnabled(index == 1);
  Options->rgTipoEtic->setEnabled(index == 0);
}

void TfrmMain::TipoConsultaChange() {
  const int mode = std::max(0, Options->rgTipoConsulta->itemIndex());
  try {
    dm_.RebuildLookupLists(mode);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return;
  }
  emit ConsultationModeChanged(mode);
}

void TfrmMain::FiltroAutoHideChange() {
  const bool autoHide = Options->rgFiltroAutoHide->itemIndex() == 1;
  for (ArchivePage *page : archivePages_) page->setFilterAutoHide(autoHide);
}

// ------------------------------------------------------------------ show

void TfrmMain::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TfrmMain::FormShow() {
  pgCtrlMain->setCurrentWidget(Page(QStringLiteral("tsSostanzeAttive")));
  HighlightTab(pgCtrlMain->currentIndex());

  for (ArchivePageInterface *page : pages_) {
    page->windowShown();
    page->resetFilter();
  }
  // The discipline filter's reset (above) built the region lists, the
  // default-region list of the options among them.

  if (!shownOnce_) TimerAbilita.start();
  shownOnce_ = true;

  try {
    setWindowTitle(MainWindowCaption(dm_.ArchiveDate()));
  } catch (const std::exception &) {
    // Without an archive there is no date to show.
    setWindowTitle(MainWindowCaption(QDate()));
  }
}

void TfrmMain::TimerAbilitaTimer() {
  TimerAbilita.stop();
  if (IsBlank(dm_.NomeServer)) {
    DisconnettiServer();
  } else if (hooks_.notice()) {
    ConnettiServer();
  } else {
    EndProgram();
  }
}

// ------------------------------------------------------------------ connection

void TfrmMain::ConnettiServer() {
  ShowConnectingWindow(true, dm_.NomeServer);
  try {
    hooks_.connect();
    pgCtrlMain->show();
    for (ArchivePageInterface *page : pages_) page->rebuildTree();
    SetPanelTitles();
    for (ArchivePageInterface *page : pages_) page->afterConnect();
    ShowDefaultRegion();
    ShowConnectingWindow(false);
    // The product of the command line opens once the wait window is gone,
    // so that any message it shows is not hidden behind it.
    if (!registrationNumber_.isEmpty()) OpenProductByRegistration(registrationNumber_);
  } catch (const std::exception &error) {
    ShowConnectingWindow(false);
    connected_ = false;
    MsgErrore(ErrorText(error));
    DisconnettiServer();
    return;
  }
  connected_ = true;
  if (pgCtrlMain->currentWidget() == Page(QStringLiteral("tsSostanzeAttive"))) {
    QDockWidget *dock = Page(QStringLiteral("tsSostanzeAttive"))->filterDock();
    if (!dock->isHidden()) {
      dock->hide();
      dock->show();
    }
  }
}

void TfrmMain::ShowDefaultRegion() {
  // The combo lists the active regions; the stored code stays its value
  // also when the region is not among them.
  Options->cbDiscDef->setEditValue(Options->cbDiscDef->editValue());
}

void TfrmMain::OpenProductByRegistration(const QString &registrationNumber) {
  HandOff(ProductByRegistration{registrationNumber});
}

void TfrmMain::DisconnettiServer() {
  pgCtrlMain->hide();
  connected_ = false;
  if (hooks_.login())
    ConnettiServer();
  else
    EndProgram();
}

void TfrmMain::EndProgram() {
  terminated_ = true;
  close();
}

// ------------------------------------------------------------------ pages

bool TfrmMain::eventFilter(QObject *watched, QEvent *event) {
  // A click on "Link Disciplinari" opens the documents and never shows
  // the (empty) page.
  if (watched == pgCtrlMain->tabBar() && event->type() == QEvent::MouseButtonPress) {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const int index = pgCtrlMain->tabBar()->tabAt(mouse->position().toPoint());
    if (index >= 0 && index != pgCtrlMain->currentIndex() && !PageChanging(index)) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TfrmMain::PageChanging(int index) {
  if (pgCtrlMain->widget(index)->objectName() != QLatin1String("tsBtnDisciplinari")) return true;
  const QString site =
      InstallConfig::hasCurrent() ? InstallConfig::current().publisherSite : QString();
  OpenWithShell(DisciplineDocumentsTarget(Options->rgArchiviConsulta->itemIndex(),
                                          Options->edPathArchivi->text(), site));
  return false;
}

void TfrmMain::PageChanged(int index) {
  // Keyboard changes reach here without the click filter.
  if (index >= 0 && currentPage_ >= 0 && index != currentPage_ &&
      pgCtrlMain->widget(index)->objectName() == QLatin1String("tsBtnDisciplinari")) {
    PageChanging(index);
    const QSignalBlocker block(pgCtrlMain);
    pgCtrlMain->setCurrentIndex(currentPage_);
    return;
  }
  // The page left and the page entered (the assistant keeps its grid
  // layout and opens its plan there).
  for (ArchivePageInterface *page : pages_)
    if (currentPage_ >= 0 && currentPage_ != index &&
        &page->shell() == pgCtrlMain->widget(currentPage_))
      page->pageLeft();
  HighlightTab(index);
  for (ArchivePageInterface *page : pages_)
    if (&page->shell() == pgCtrlMain->widget(index)) page->pageEntered();
}

void TfrmMain::HighlightTab(int index) {
  QTabBar *tabs = pgCtrlMain->tabBar();
  if (currentPage_ >= 0 && currentPage_ < tabs->count())
    tabs->setTabTextColor(currentPage_, QColor());
  currentPage_ = index;
  if (index >= 0) tabs->setTabTextColor(index, kHighlightedTab);
}

// ------------------------------------------------------------------ close

void TfrmMain::closeEvent(QCloseEvent *event) {
  if (!closing_) {
    closing_ = true;
    FormClose();
  }
  QMainWindow::closeEvent(event);
}

void TfrmMain::FormClose() {
  TimerAbilita.stop();
  // Options read at creation go back to the file; a window that ended
  // before reading them leaves the file as it was.
  if (!optionsLoaded_) return;
  WriteMainOptions(dm_.Settings(), CurrentOptions());
  // A window never shown in its normal size has no normal geometry: the
  // last one stays.
  WindowPlacement placement{true, normalGeometry(), isMaximized()};
  if (!placement.geometry.isValid())
    placement.geometry = ReadWindowPlacement(dm_.Settings()).geometry;
  if (placement.geometry.isValid()) WriteWindowPlacement(dm_.Settings(), placement);
  for (ArchivePageInterface *page : pages_)
    page->windowClosing(&page->shell() == pgCtrlMain->currentWidget());
  // A settings file that cannot be written must not stop the program from
  // ending.
  dm_.Settings().save();
}
