// Start-up, connection, page changes and closing of the main window.
#include <QCheckBox>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <exception>

#include "Common/DisplayTexts.h"
#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "Common/widgets/GridRoutines.h"
#include "app/FrameTexts.h"
#include "app/widgets/ArchivePage.h"
#include "app/widgets/OptionsPage.h"
#include "app/widgets/TfrmMain.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ConnectingWindow.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionCheckTree.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/RadioGroup.h"

namespace {

QString errorText(const std::exception &error) {
  if (const auto *vek = dynamic_cast<const VekError *>(&error)) return vek->message();
  return QString::fromLocal8Bit(error.what());
}

const QColor kHighlightedTab(219, 113, 0);

}  // namespace

// ------------------------------------------------------------------ creation

void TfrmMain::FormCreate() {
  SaveQueryFlag = false;

  HideTabs(pgCtrlAss);
  pgCtrlAss->setCurrentIndex(0);  // tsSelAss
  if (auto *fertClass = findChild<QTabWidget *>(QStringLiteral("pgCtrlFertClass"))) {
    HideTabs(fertClass);
    if (auto *standard = fertClass->findChild<QWidget *>(QStringLiteral("tsStandard")))
      fertClass->setCurrentWidget(standard);
  }

  try {
    hooks_.connect();
  } catch (const std::exception &error) {
    MsgErrore(errorText(error));
    DisconnettiServer();
    if (terminated_) return;
  }

  ApplyOptions(ReadMainOptions(dm_.Settings(), dm_.Cloud));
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

  // The health-information tab of the substance sheet is not shown.
  if (auto *health = findChild<QWidget *>(QStringLiteral("tsINFORMAZIONI_SANITARIE")))
    if (auto *pages = qobject_cast<QTabWidget *>(health->parentWidget()->parentWidget()))
      pages->setTabVisible(pages->indexOf(health), false);

  buildAssistantInspector();
}

void TfrmMain::ApplyOptions(const MainOptions &options) {
  Options->edPathArchivi->setText(options.pathArchivi);
  Options->rgArchiviConsulta->setItemIndex(options.archiviConsulta);
  Options->rgTipoEtic->setItemIndex(options.tipoEtic);
  Options->rgTipoConsulta->setItemIndex(options.tipoConsulta);
  Options->rgFiltroAutoHide->setItemIndex(options.filtroAutoHide);
  Options->cbDiscDef->setEditValue(options.discDef);
}

void TfrmMain::buildAssistantInspector() {
  BeginInspector(InsOptAss);
  QTreeWidgetItem *fields = AddInspectorCategory(InsOptAss, AssistantFieldsCategory());
  for (int i = 0; i < kAssistantFieldCount; ++i)
    AddInspectorBool(fields, AssistantFieldList()[i].caption, &assistantFlags_[i]);
  EndInspector(InsOptAss);
}

// ------------------------------------------------------------------ options

void TfrmMain::ArchiviConsultaChange() {
  const int index = Options->rgArchiviConsulta->itemIndex();
  Options->edPathArchivi->setEnabled(index == 1);
  Options->rgTipoEtic->setEnabled(index == 0);
}

void TfrmMain::TipoConsultaChange() {
  const int mode = std::max(0, Options->rgTipoConsulta->itemIndex());
  if (auto *revoked = findChild<QCheckBox *>(QStringLiteral("cbPaRevocata")))
    revoked->setEnabled(mode == 0);
  try {
    dm_.RebuildLookupLists(mode);
  } catch (const std::exception &error) {
    MsgErrore(errorText(error));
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

  for (const char *name : {"pgDatiPa", "pgDatiPr", "pgDatiLmr", "pgDatiDisc", "pgFiltroPa",
                           "pgFiltroPR", "pgFiltroLmr", "pgFiltroDisc", "pgFiltroFert"})
    if (auto *pages = findChild<QTabWidget *>(QLatin1String(name))) pages->setCurrentIndex(0);
  if (auto *sheet = findChild<QTabWidget *>(QStringLiteral("pgDatiSchedaPa")))
    if (auto *legal = sheet->findChild<QWidget *>(QStringLiteral("tsPAAspettiLeg")))
      sheet->setCurrentWidget(legal);

  for (const char *reset :
       {"actResetFiltroPa", "actResetFiltroPr", "actResetFiltroLmr", "actResetFiltroFert"})
    TriggerAction(QLatin1String(reset));
  // The discipline reset builds the region lists; while no discipline page
  // is plugged in, the frame builds them itself so that the default-region
  // list of the options is filled.
  if (!TriggerAction(QStringLiteral("actResetFiltroDisc"))) {
    try {
      dm_.BuildRegionLists();
    } catch (const std::exception &error) {
      MsgErrore(errorText(error));
    }
  }

  if (!shownOnce_) TimerAbilita.start();
  shownOnce_ = true;

  try {
    setWindowTitle(MainWindowCaption(dm_.ArchiveDate()));
  } catch (const std::exception &) {
    // Without an archive there is no date to show.
    setWindowTitle(MainWindowCaption(QDate()));
  }

  // Period columns of the discipline and dose grids, where those pages
  // have put their grids.
  const struct {
    const char *grid;
    const char *column;
    QStringList codes;
  } periodColumns[] = {
      {"dbGridDiscNMaxTrattSa", "dbGridDiscNMaxTrattSAMAX_TRATT_PER", TDmVek::PeriodCodes()},
      {"dbGridTrattXGrpSa", "dbGridTrattXGrpSaMAX_TRATT_PER", TDmVek::PeriodCodes()},
      {"dbGridPrDosi", "dbGridPrDosiRIF_MAX_TRATT", ReferencePeriodCodes()},
      {"dbGridPrDosi", "dbGridPrDosiRIF_MAX_TRATT2", ReferencePeriodCodes()}};
  for (const auto &period : periodColumns)
    if (auto *grid = findChild<DataGrid *>(QLatin1String(period.grid)))
      FillCodeCombo(*grid, QLatin1String(period.column), period.codes);

  if (auto *noBufferZone = findChild<QCheckBox *>(QStringLiteral("cbBufferzonePRN")))
    noBufferZone->setEnabled(dm_.VekPc);

  assistantFlags_ = ReadAssistantFlags(dm_.Settings().path());
  RefreshInspector(InsOptAss);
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
    for (const char *tree :
         {"actAggiornaTvLmr", "actAggiornaTvPa", "actAggiornaTvPr", "actAggiornaTVFert"})
      TriggerAction(QLatin1String(tree));
    SetPanelTitles();
    if (!registrationNumber_.isEmpty()) OpenProductByRegistration(registrationNumber_);
    ShowDefaultRegion();
    ShowConnectingWindow(false);
  } catch (const std::exception &error) {
    ShowConnectingWindow(false);
    connected_ = false;
    MsgErrore(errorText(error));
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

void TfrmMain::SetPanelTitles() {
  const auto setTitle = [this](const char *page, const QString &text) {
    Page(QLatin1String(page))->titlePanel()->setText(text);
  };
  setTitle("tsSostanzeAttive",
           QStringLiteral(" ") + dmVek_.GetParametro(QStringLiteral("DESC_PG_PA")));
  setTitle("tsProdotti", dmVek_.GetParametro(QStringLiteral("DESC_PG_PR")));
  setTitle("tsLmr", dmVek_.GetParametro(QStringLiteral("DESC_PG_LM")));
  setTitle("tsDisciplinari", dmVek_.GetParametro(QStringLiteral("DESC_PG_DI")));
  setTitle("tsFertilizzanti",
           dmVek_.GetParametro(QStringLiteral("DESC_PG_FE"),
                               QStringLiteral("La banca dati dei fertilizzanti")));
  setTitle("tsAssistente",
           dmVek_.GetParametro(QStringLiteral("DESC_PG_AS"), QStringLiteral("Dati trattamenti")));
}

void TfrmMain::ShowDefaultRegion() {
  // The combo lists the active regions; the stored code stays its value
  // also when the region is not among them.
  Options->cbDiscDef->setEditValue(Options->cbDiscDef->editValue());
}

void TfrmMain::OpenProductByRegistration(const QString &registrationNumber) {
  TriggerAction(QStringLiteral("actResetFiltroPr"));
  if (auto *edRegPr = findChild<QLineEdit *>(QStringLiteral("edRegPr")))
    edRegPr->setText(registrationNumber);
  ArchivePage *products = Page(QStringLiteral("tsProdotti"));
  pgCtrlMain->setCurrentWidget(products);
  products->dataPages()->setCurrentWidget(products->dataPage(QStringLiteral("tsPrDatiScheda")));
  TriggerAction(QStringLiteral("actApplicaFiltroPr"));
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
  ShellOpen(DisciplineDocumentsTarget(Options->rgArchiviConsulta->itemIndex(),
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
  HighlightTab(index);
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
  if (!dm_.Cloud && pgCtrlMain->currentWidget() == Page(QStringLiteral("tsAssistente")) &&
      onSaveAssistantLayout)
    onSaveAssistantLayout();
  // A settings file that cannot be written must not stop the program from
  // ending.
  dm_.Settings().save();
}
