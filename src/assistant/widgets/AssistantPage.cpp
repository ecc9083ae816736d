#include "assistant/widgets/AssistantPage.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <exception>

#include "Common/GridLayout.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "archives/LabelDocuments.h"
#include "archives/widgets/DocumentOpeners.h"
#include "assistant/AssistantPageData.h"
#include "assistant/AssistantTexts.h"
#include "assistant/LabelLimits.h"
#include "assistant/PlanGrid.h"
#include "assistant/widgets/AssistantEntryPanel.h"
#include "assistant/widgets/ColumnOptionsPage.h"
#include "assistant/widgets/PlanPage.h"
#include "data/TDM.h"
#include "dialogs/widgets/TfrmGetDosi.h"
#include "dialogs/widgets/TfrmModale.h"
#include "windows/GridExport.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/TfrmInfo.h"

namespace {

const QString kLayoutKey = QStringLiteral("Colonne");

AssistantDialogs standardDialogs(MemTable &plan) {
  AssistantDialogs d;
  d.showDoses = [](TfrmGetDosi &dialog) { return dialog.exec() == QDialog::Accepted; };
  d.showInfo = [](const QString &body, int width, int height, const QString &caption) {
    ShowHtmlInfo(body, width, height, caption);
  };
  d.showLimitsText = [&plan] {
    ShowTextField(QStringLiteral("VINCOLI"), plan, QStringLiteral("Vincoli"), true, 200, 300);
  };
  d.now = [] { return QDateTime::currentDateTime(); };
  return d;
}

}  // namespace

ArchivePageSpec AssistantPage::ShellLayout() {
  using Pages = QList<QPair<QString, QString>>;
  return {"tsAssistente",
          "Assistente trattamenti",
          "Assistente",
          "dpFiltroAss",
          "Inserimento Trattamenti",
          "dpDatiAss",
          "PanelAssTitolo",
          "pgCtrlAss",
          Pages{{"tsSelAss", "Trattamenti"}, {"tsOpzAss", "Opzioni"}}};
}

AssistantPage::AssistantPage(ArchivePage &shell, const PageContext &context)
    : ArchivePageInterface(shell), dm_(context.dm) {
  setObjectName(QStringLiteral("AssistantPage"));
  flags_ = ReadAssistantFlags(dm_.Settings());
  data = new AssistantPageData(dm_, this);
  panel = new AssistantEntryPanel(dm_, data->qAvvAss, data->qUmDosiAss);
  shell.setFilterPanel(panel);

  pgCtrlAss = shell.dataPages();
  plan = new PlanPage(data->tmpAssTratt);
  FillDataPage(shell.dataPage(QStringLiteral("tsSelAss")), plan);
  options = new ColumnOptionsPage(flags_);
  FillDataPage(shell.dataPage(QStringLiteral("tsOpzAss")), options);
  HideTabs(pgCtrlAss);
  pgCtrlAss->setCurrentWidget(shell.dataPage(QStringLiteral("tsSelAss")));

  dialogs = standardDialogs(data->tmpAssTratt);
  createActions();
  connectHandlers();
  ApplyOpzioniAss(plan->cxGridAssTratt->data(), flags_);
  updatePlanActions();
}

void AssistantPage::createActions() {
  btnOpzioni = new QAction(QStringLiteral("Opzioni"), &shell());
  btnOpzioni->setObjectName(QStringLiteral("btnOpzioni"));
  shell().toolBar()->addAction(btnOpzioni);
  panel->setOptionsAction(btnOpzioni);

  const auto planAction = [this](const char *name, const QString &caption) {
    auto *a = new QAction(caption, plan);
    a->setObjectName(QLatin1String(name));
    plan->barAssTratt->addAction(a);
    return a;
  };
  actDuplicaRecord = planAction("actDuplicaRecord", QStringLiteral("Duplica Record"));
  actDuplicaRecord->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4));
  actAssEliminaTutto = planAction("actAssEliminaTutto", QStringLiteral("Elimina tutto"));
  actAssEliminaTutto->setToolTip(QStringLiteral("Elimina tutto"));
  actEsportaAssExcel = planAction("actEsportaAssExcel", QStringLiteral("Esporta Excel"));
  actOpenEticAss = planAction("actOpenEticAss", QStringLiteral("Etichetta"));
}

void AssistantPage::connectHandlers() {
  connect(btnOpzioni, &QAction::triggered, this,
          [this] { pgCtrlAss->setCurrentWidget(shell().dataPage(QStringLiteral("tsOpzAss"))); });
  connect(options->btnIndietroAss, &QPushButton::clicked, this,
          [this] { pgCtrlAss->setCurrentWidget(shell().dataPage(QStringLiteral("tsSelAss"))); });
  connect(options->btnSalvaAss, &QPushButton::clicked, this, &AssistantPage::SalvaOpzioni);

  connect(panel->actResetFiltroAss, &QAction::triggered, this, &AssistantPage::ResetFiltroAss);
  connect(panel->actAggiungiTratt, &QAction::triggered, this, &AssistantPage::AggiungiTratt);
  connect(panel->btnVisDosiEtic, &QPushButton::clicked, this, &AssistantPage::VisDosiEtic);
  connect(panel->btnVisIS, &QPushButton::clicked, this, &AssistantPage::VisIS);
  connect(panel->btnEtichettaAss, &QPushButton::clicked, this, &AssistantPage::EtichettaAss);
  connect(panel, &AssistantEntryPanel::productChosen, this, &AssistantPage::CheckProdottoAss);
  connect(panel, &AssistantEntryPanel::adversityListWanted, this, &AssistantPage::loadAdversities);
  connect(panel, &AssistantEntryPanel::unitListWanted, this, [this] {
    try {
      data->reopenUnits();
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
    }
  });
  connect(panel, &AssistantEntryPanel::regionLinkWanted, this, &AssistantPage::OpenLinkRegione);

  connect(actDuplicaRecord, &QAction::triggered, this, &AssistantPage::DuplicaRecord);
  connect(actAssEliminaTutto, &QAction::triggered, this, &AssistantPage::EliminaTutto);
  connect(actEsportaAssExcel, &QAction::triggered, this, &AssistantPage::EsportaAssExcel);
  connect(actOpenEticAss, &QAction::triggered, this, &AssistantPage::OpenEticAss);
  connect(plan->cxGridAssTratt, &DataGrid::buttonClicked, this,
          [this](int record, const QString &column) {
            if (column != PlanColumnName(QStringLiteral("VINCOLI"))) return;
            data->tmpAssTratt.moveTo(record);
            VincoliButton();
          });
  connect(plan, &PlanPage::errorOccurred, this, [](const QString &message) { MsgErrore(message); });

  MemTable &table = data->tmpAssTratt;
  for (auto signal : {&MemTable::dataReset, &MemTable::stateChanged})
    connect(&table, signal, this, &AssistantPage::updatePlanActions);
  connect(&table, &MemTable::recordInserted, this, &AssistantPage::updatePlanActions);
  connect(&table, &MemTable::recordRemoved, this, &AssistantPage::updatePlanActions);
}

void AssistantPage::updatePlanActions() {
  const bool rows = data->planHasRows();
  for (QAction *action : {actDuplicaRecord, actAssEliminaTutto, actEsportaAssExcel, actOpenEticAss})
    action->setEnabled(rows);
}

// ---------------------------------------------------------------- main window

void AssistantPage::resetFilter() {
  // The window's show resets the panel of a plan already made; the first
  // visit of the page makes the plan (see pageEntered).
  if (data->tmpAssTratt.isOpen()) ResetFiltroAss();
}

void AssistantPage::windowShown() {
  ArchivePageInterface::windowShown();
  flags_ = ReadAssistantFlags(dm_.Settings());
  options->refresh();
}

void AssistantPage::pageEntered() {
  if (!data->tmpAssTratt.isOpen()) {
    GridData &grid = plan->cxGridAssTratt->data();
    ApplyOpzioniAss(grid, flags_);
    if (!dm_.Cloud) LoadGridLayout(grid, dm_.Settings(), AssistantSection(), kLayoutKey);
    ResetFiltroAss();
  }
  try {
    ReopenQuery(dm_.Lookup(QStringLiteral("qProdVegAss")));
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::pageLeft() {
  if (!dm_.Cloud) saveLayout();
}

void AssistantPage::windowClosing(bool current) {
  if (current && !dm_.Cloud) saveLayout();
  data->qAvvAss.close();
  data->qUmDosiAss.close();
}

void AssistantPage::saveLayout() {
  // A settings file that cannot be written must not stop anything.
  SaveGridLayout(plan->cxGridAssTratt->data(), dm_.Settings(), AssistantSection(), kLayoutKey);
}

// ---------------------------------------------------------------- entry panel

void AssistantPage::ResetFiltroAss() {
  panel->resetControls();
  data->resetPlan();
  try {
    if (!data->qUmDosiAss.isOpen()) data->reopenUnits();
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::OpenLinkRegione(const QString &regionCode) {
  if (IsBlank(regionCode)) return;
  const QString link = data->regionLink(regionCode);
  if (!IsBlank(link)) ShellOpen(link.trimmed());
}

void AssistantPage::CheckProdottoAss() {
  try {
    const QString message = data->productCheckMessage(panel->readEntry());
    if (!message.isEmpty()) MsgAttenzione(message);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
  // The list of the adversities follows the product, also for typing.
  loadAdversities();
}

void AssistantPage::loadAdversities() {
  const TreatmentEntry entry = panel->readEntry();
  if (IsBlank(entry.cxAssProdotto) || entry.cxAssColtura <= 0) return;
  try {
    data->LoadAvversitaAss(entry.cxAssProdotto, entry.cxAssColtura, entry.edDataInizioPrev);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::prepareDoseDialog(TfrmGetDosi &dialog, const QString &productCode, int cropId,
                                      const QString &adversityCode, const QDateTime &treatment,
                                      const QString &productName) {
  dialog.Lookup.productCode = productCode;
  dialog.Lookup.plantProductId = cropId;
  dialog.Lookup.adversityCode = adversityCode;
  dialog.Lookup.referenceDate = treatment.isValid() ? treatment.date() : QDate();
  dialog.setWindowTitle(dialog.windowTitle() + QStringLiteral(" - ") + productName);
  dialog.Prepare();
}

void AssistantPage::VisDosiEtic() {
  const TreatmentEntry entry = panel->readEntry();
  if (entry.cxAssColtura <= 0 || IsBlank(entry.cxAssProdotto)) return;
  try {
    TfrmGetDosi dialog(TfrmModale::DefaultOwner(), dm_.ConnectionName());
    prepareDoseDialog(dialog, entry.cxAssProdotto, entry.cxAssColtura, entry.cxAssAvversita,
                      entry.edDataInizioPrev, entry.cxAssProdottoText);
    dialogs.showDoses(dialog);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::VisIS() {
  const TreatmentEntry entry = panel->readEntry();
  try {
    const QString interval = data->GetISProdotto(entry.cxAssProdotto, entry.cxAssColtura);
    dialogs.showInfo(IntervalInfoHtml(entry.cxAssProdottoText, entry.cxAssColturaText,
                                      entry.cxAssAvversitaText, entry.edDataInizioPrev, interval),
                     450, 270, IntervalInfoCaption());
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::EtichettaAss() {
  const QString product = panel->readEntry().cxAssProdotto;
  if (IsBlank(product)) return;
  try {
    openLabel(data->registrationNumber(product));
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::openLabel(const QString &registrationNumber) {
  OpenEtichetta(LabelNumber(registrationNumber), &shell());
}

void AssistantPage::AggiungiTratt() {
  for (QLineEdit *box : {panel->edAssSupHa, panel->edDoseImp, panel->edVolAcqua})
    if (!panel->checkNumberBox(box)) {
      box->setFocus();
      return;
    }
  try {
    data->addTreatment(panel->readEntry());
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

// ---------------------------------------------------------------- plan

void AssistantPage::DuplicaRecord() {
  if (!data->planHasRows()) return;
  try {
    DuplicateRecord(data->tmpAssTratt, false, false, true);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::EliminaTutto() {
  if (!data->planHasRows()) return;
  if (MsgConferma(DeleteAllQuestion(), 3)) data->emptyPlan();
}

void AssistantPage::EsportaAssExcel() {
  if (!data->tmpAssTratt.isOpen()) return;
  try {
    PostIfEditing(data->tmpAssTratt);
    ExportGridToXls(plan->cxGridAssTratt->data(), PlanExportTitle(dialogs.now()), true, dm_.Cloud);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::OpenEticAss() {
  MemTable &table = data->tmpAssTratt;
  if (!data->planHasRows() || table.currentRecord() < 0) return;
  const QString registration = table.fieldByName(QStringLiteral("NUM_REG"))->asString();
  if (!IsBlank(registration)) openLabel(registration);
}

QString AssistantPage::chooseLabelLimits(const QString &productCode, const QString &adversityCode,
                                         const QDateTime &treatment, int cropId) {
  TfrmGetDosi dialog(TfrmModale::DefaultOwner(), dm_.ConnectionName());
  const QString product =
      data->tmpAssTratt.fieldByName(QStringLiteral("NOME_COMMERCIALE"))->asString();
  prepareDoseDialog(dialog, productCode, cropId, adversityCode, treatment, product);
  if (!dialogs.showDoses(dialog)) return QString();
  const MemTable &doses = dialog.Lookup.qTabella;
  if (doses.currentRecord() < 0) return QString();
  return BuildTestoVincoli(LabelDoseLimitsOf(doses, doses.currentRecord()));
}

void AssistantPage::VincoliButton() {
  MemTable &table = data->tmpAssTratt;
  if (table.currentRecord() < 0) return;
  const auto value = [&table](const char *field) {
    return table.fieldByName(QString::fromLatin1(field))->value();
  };
  const QString limits = value("VINCOLI").toString();
  if (!IsBlank(limits) && !VarToBoolZ(value("MULTI_VINCOLI"))) {
    dialogs.showLimitsText();
    return;
  }
  const QString product = value("COD_PRODOTTO").toString();
  const int crop = VarToIntZ(value("ID_PV"));
  if (IsBlank(product) || crop <= 0) return;
  try {
    const QString text = chooseLabelLimits(product, value("COD_AVVERSITA").toString(),
                                           value("DATA_TRATT").toDateTime(), crop);
    if (!text.isEmpty()) data->setCurrentLimits(text);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

// ---------------------------------------------------------------- options

void AssistantPage::SalvaOpzioni() {
  if (!WriteAssistantFlags(dm_.Settings(), flags_))
    MsgErrore(QStringLiteral("Impossibile salvare le opzioni nel file ") + dm_.Settings().path() +
              QStringLiteral(": ") + dm_.Settings().errorString());
  ApplyOpzioniAss(plan->cxGridAssTratt->data(), flags_);
  pgCtrlAss->setCurrentWidget(shell().dataPage(QStringLiteral("tsSelAss")));
}
