/*
 * Runs the treatment assistant page: what the entry panel holds becomes rows of a plan table and,
 * while a register is open, treatments stored for the chosen parcel and season. The constructor
 * builds the widgets; pageEntered makes the plan on the first visit and then tries to open the
 * register, without which the page works as a plan alone. New entries pass entryAccepted and go to
 * the register or just to the table, while edits in the grid reach the register through
 * planStateChanged once posted. Changes of farm, parcel or season hand the table to the register,
 * then refresh the findings and the usable products.
 */
#include "assistant/widgets/AssistantPage.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "Common/GridLayout.h"
#include "Common/InstallConfig.h"
#include "Common/NumberText.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "archives/DocumentAccess.h"
#include "archives/LabelDocuments.h"
#include "archives/widgets/DocumentOpeners.h"
#include "assistant/AssistantPageData.h"
#include "assistant/AssistantTexts.h"
#include "assistant/EntryPlausibility.h"
#include "assistant/LabelLimits.h"
#include "assistant/PlanGrid.h"
#include "assistant/PlanRegister.h"
#include "assistant/PlanTreatments.h"
#include "assistant/RegisterForms.h"
#include "assistant/RegisterPrint.h"
#include "assistant/widgets/AssistantEntryPanel.h"
#include "assistant/widgets/ColumnOptionsPage.h"
#include "assistant/widgets/FindingsPanel.h"
#include "assistant/widgets/OptionalDateTimeEdit.h"
#include "assistant/widgets/PlanPage.h"
#include "assistant/widgets/RegisterBar.h"
#include "assistant/widgets/RegisterDialogs.h"
#include "assistant/widgets/UsablePanel.h"
#include "data/TDM.h"
#include "dialogs/widgets/TfrmGetDosi.h"
#include "dialogs/widgets/TfrmModale.h"
#include "register/DefaultRegisterLocation.h"
#include "reports/TdmStp.h"
#include "reports/widgets/ReportPreview.h"
#include "windows/FileDialogSeam.h"
#include "windows/GridExport.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/TfrmInfo.h"

namespace {

// Loading and saving the column layout must use this same key; a changed text would leave the
// layouts already saved unread.
const QString kLayoutKey = QStringLiteral("Colonne");

// The installation's register: its PostgreSQL server, or registro.db in
// the archives folder of the options.
std::optional<RegisterLocation> installationRegister() {
  // Without a document source the archives path stays empty, and without a current installation
  // configuration a default-built one is passed, so the decision always rests with
  // DefaultRegisterLocation.
  const DocumentAccess &access = CurrentDocumentAccess();
  const QString pathArchivi = access.source ? access.source().pathArchivi : QString();
  const InstallConfig none;
  return DefaultRegisterLocation(pathArchivi,
                                 InstallConfig::hasCurrent() ? InstallConfig::current() : none);
}

// A name fit for a file: letters and digits kept, the rest "_".
QString FileNamePart(const QString &text) {
  // The "+" turns a whole run of other characters into one "_": "Rossi & Figli" becomes
  // "Rossi_Figli". Accented letters fall outside the set too, so "Podere Là" becomes "Podere_L_".
  static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9]+"));
  return QString(text).replace(other, QStringLiteral("_"));
}

// The page opens its dialogs and reads the clock through these functions, so a caller can put
// others in their place. The lambdas hold plan and dm by reference, and both must outlive the
// returned struct.
AssistantDialogs standardDialogs(MemTable &plan, TDM &dm) {
  AssistantDialogs d;
  d.showDoses = [](TfrmGetDosi &dialog) { return dialog.exec() == QDialog::Accepted; };
  d.showInfo = [](const QString &body, int width, int height, const QString &caption) {
    ShowHtmlInfo(body, width, height, caption);
  };
  d.showLimitsText = [&plan] {
    ShowTextField(QStringLiteral("VINCOLI"), plan, QStringLiteral("Vincoli"), true, 200, 300);
  };
  d.now = [] { return QDateTime::currentDateTime(); };
  d.editFarm = [](Farm &farm) { return EditFarmInDialog(farm); };
  d.editParcel = [&dm](Parcel &parcel) { return EditParcelInDialog(dm, parcel); };
  return d;
}

}  // namespace

// The names "tsSelAss" and "tsOpzAss" are the keys by which the page later asks the shell for its
// data pages, so a name changed here must change in each dataPage call as well.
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

// The order matters: the flags are read before the options page takes them, the data exists before
// the panel and lists that work on its tables, and the widgets and actions exist before
// connectHandlers reaches into them. The register object is made here but stays closed until
// openRegister.
AssistantPage::AssistantPage(ArchivePage &shell, const PageContext &context)
    : ArchivePageInterface(shell), dm_(context.dm) {
  setObjectName(QStringLiteral("AssistantPage"));
  flags_ = ReadAssistantFlags(dm_.Settings());
  data = new AssistantPageData(dm_, this);
  panel = new AssistantEntryPanel(dm_, data->qAvvAss, data->qUmDosiAss);
  shell.setFilterPanel(panel);

  pgCtrlAss = shell.dataPages();
  reg =
      std::make_unique<PlanRegister>(dm_.ConnectionName(), SeasonCheckSettingsFrom(dm_.Settings()));
  // Only the function is stored here. It is called at the first openRegister, so another source of
  // the location can be set until then.
  registerLocation = installationRegister;
  plan = new PlanPage(data->tmpAssTratt);
  registerBar = new RegisterBar;
  findings = new FindingsPanel;
  usable = new UsablePanel(data->qAvvColtura);
  pgEsiti = new QTabWidget;
  pgEsiti->setObjectName(QStringLiteral("pgEsiti"));
  pgEsiti->addTab(findings, QStringLiteral("Esiti del controllo"));
  pgEsiti->addTab(usable, QStringLiteral("Cosa posso usare?"));
  auto *split = new QSplitter(Qt::Vertical);
  split->setObjectName(QStringLiteral("splitAss"));
  split->addWidget(plan);
  split->addWidget(pgEsiti);
  // Spare height is shared 3 to 2 between the plan and the results below it: of 500 extra pixels
  // the plan gets about 300 and the tabs about 200.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 2);
  auto *selection = new QWidget;
  auto *selectionLayout = new QVBoxLayout(selection);
  selectionLayout->setContentsMargins(0, 0, 0, 0);
  selectionLayout->setSpacing(2);
  selectionLayout->addWidget(registerBar);
  selectionLayout->addWidget(split, 1);
  FillDataPage(shell.dataPage(QStringLiteral("tsSelAss")), selection);
  options = new ColumnOptionsPage(flags_);
  FillDataPage(shell.dataPage(QStringLiteral("tsOpzAss")), options);
  // With the tabs hidden, the user moves between the two pages by the options action, the back
  // button and saving the options.
  HideTabs(pgCtrlAss);
  pgCtrlAss->setCurrentWidget(shell.dataPage(QStringLiteral("tsSelAss")));

  dialogs = standardDialogs(data->tmpAssTratt, dm_);
  createActions();
  connectHandlers();
  // The register is still closed at this point, so the columns start in their plan-only form;
  // openRegister shows the check column later if it succeeds.
  ApplyOpzioniAss(plan->cxGridAssTratt->data(), flags_, registerActive());
  updatePlanActions();
}

// Defaulted here, where PlanRegister and TdmStp are complete types, as the unique_ptr members need
// them to be for deletion.
AssistantPage::~AssistantPage() = default;

void AssistantPage::createActions() {
  btnOpzioni = new QAction(QStringLiteral("Opzioni"), &shell());
  btnOpzioni->setObjectName(QStringLiteral("btnOpzioni"));
  shell().toolBar()->addAction(btnOpzioni);
  panel->setOptionsAction(btnOpzioni);

  // Makes an action owned by the plan page and puts it on that page's bar. The bar's order is
  // therefore the order of the calls below, with the separator between the plan's actions and the
  // register's.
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
  plan->barAssTratt->addSeparator();
  actRegistroElettronico =
      planAction("actRegistroElettronico", QStringLiteral("Registro elettronico"));
  actRegistroElettronico->setToolTip(QStringLiteral(
      "Registro elettronico dei trattamenti dell'azienda nella stagione (JSON o CSV)"));
  actStampaRegistro = planAction("actStampaRegistro", QStringLiteral("Stampa registro"));
  actStampaRegistro->setToolTip(
      QStringLiteral("Stampa il registro dei trattamenti dell'azienda nella stagione"));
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
  // The units are read again at each opening of the list, unlike the other places here, which load
  // them only while the table is closed.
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
  // The grid reports clicks by record and column. The table is moved to the clicked record first,
  // because VincoliButton reads and writes the current record, which may be another one.
  connect(plan->cxGridAssTratt, &DataGrid::buttonClicked, this,
          [this](int record, const QString &column) {
            if (column != PlanColumnName(QStringLiteral("VINCOLI"))) return;
            data->tmpAssTratt.moveTo(record);
            VincoliButton();
          });
  connect(plan, &PlanPage::errorOccurred, this, [](const QString &message) { MsgErrore(message); });

  connect(actRegistroElettronico, &QAction::triggered, this, &AssistantPage::RegistroElettronico);
  connect(actStampaRegistro, &QAction::triggered, this, &AssistantPage::StampaRegistro);
  // The plan page's deletion is routed through CancellaRecord, so that a row stored in the
  // register is removed there too and not just from the table.
  plan->removeCurrent = [this] { CancellaRecord(); };
  connect(registerBar, &RegisterBar::farmChosen, this, &AssistantPage::FarmChosen);
  connect(registerBar, &RegisterBar::parcelChosen, this, &AssistantPage::ParcelChosen);
  connect(registerBar, &RegisterBar::seasonChosen, this, &AssistantPage::SeasonChosen);
  connect(registerBar->btnNuovaAzienda, &QPushButton::clicked, this, &AssistantPage::NuovaAzienda);
  connect(registerBar->btnModificaAzienda, &QPushButton::clicked, this,
          &AssistantPage::ModificaAzienda);
  connect(registerBar->btnNuovaParticella, &QPushButton::clicked, this,
          &AssistantPage::NuovaParticella);
  connect(registerBar->btnModificaParticella, &QPushButton::clicked, this,
          &AssistantPage::ModificaParticella);
  connect(usable, &UsablePanel::answerWanted, this, &AssistantPage::refreshUsable);
  // Without a chosen parcel there is no crop to ask for, and the list is left as it is. The day is
  // that of the entry panel, or today while its date box is empty.
  connect(usable, &UsablePanel::adversityListWanted, this, [this] {
    if (!registerActive() || !reg->parcel()) return;
    try {
      const QDateTime day = panel->edDataInizioPrev->value();
      data->loadCropAdversities(reg->parcel()->cropId,
                                day.isValid() ? day.date() : QDate::currentDate());
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
    }
  });
  connect(usable, &UsablePanel::productPicked, this, &AssistantPage::UsaProdotto);

  MemTable &table = data->tmpAssTratt;
  // planStateChanged saves posted rows, while moving to another row reruns refreshFindings, which
  // passes on that row's treatment id.
  connect(&table, &MemTable::stateChanged, this, &AssistantPage::planStateChanged);
  connect(&table, &MemTable::currentChanged, this, &AssistantPage::refreshFindings);
  for (auto signal : {&MemTable::dataReset, &MemTable::stateChanged})
    connect(&table, signal, this, &AssistantPage::updatePlanActions);
  connect(&table, &MemTable::recordInserted, this, &AssistantPage::updatePlanActions);
  connect(&table, &MemTable::recordRemoved, this, &AssistantPage::updatePlanActions);
}

// Follows each reset, insertion, removal or state change of the plan table, so the row actions are
// enabled exactly while planHasRows says so. The register's actions are brought up to date at the
// same time.
void AssistantPage::updatePlanActions() {
  const bool rows = data->planHasRows();
  for (QAction *action : {actDuplicaRecord, actAssEliminaTutto, actEsportaAssExcel, actOpenEticAss})
    action->setEnabled(rows);
  updateRegisterActions();
}

// The electronic register and the print cover a farm's season, so a chosen farm is enough for
// them; no parcel is asked for.
void AssistantPage::updateRegisterActions() {
  const bool farm = registerActive() && reg->farm().has_value();
  actRegistroElettronico->setEnabled(farm);
  actStampaRegistro->setEnabled(farm);
}

// ---------------------------------------------------------------- main window

void AssistantPage::resetFilter() {
  // The window's show resets the panel of a plan already made; the first
  // visit of the page makes the plan (see pageEntered).
  if (data->tmpAssTratt.isOpen()) ResetFiltroAss();
}

// Reads the flags again from the settings, dropping choices on the options page that were not
// saved, and then has that page show them.
void AssistantPage::windowShown() {
  ArchivePageInterface::windowShown();
  flags_ = ReadAssistantFlags(dm_.Settings());
  options->refresh();
}

// An unopened plan table marks the first visit. The option columns are applied before the saved
// layout is loaded, so the layout has the last word, and the plan is made before openRegister,
// which may need it. Later visits keep the plan and only reopen the product query.
void AssistantPage::pageEntered() {
  if (!data->tmpAssTratt.isOpen()) {
    GridData &grid = plan->cxGridAssTratt->data();
    ApplyOpzioniAss(grid, flags_, registerActive());
    if (!dm_.Cloud) LoadGridLayout(grid, dm_.Settings(), AssistantSection(), kLayoutKey);
    ResetFiltroAss();
  }
  // A failed query is reported and the visit goes on, so the register is still opened.
  try {
    ReopenQuery(dm_.Lookup(QStringLiteral("qProdVegAss")));
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
  openRegister();
}

void AssistantPage::pageLeft() {
  if (!dm_.Cloud) saveLayout();
}

// The layout is saved only when this page is the current one, since otherwise pageLeft has already
// saved it. In the cloud setup layouts are neither loaded nor saved.
void AssistantPage::windowClosing(bool current) {
  if (current && !dm_.Cloud) saveLayout();
  data->qAvvAss.close();
  data->qUmDosiAss.close();
  data->qAvvColtura.close();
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

// A region without a code or without a stored link does nothing, with no message. The link is
// trimmed because blanks around it would go to the shell as part of the address.
void AssistantPage::OpenLinkRegione(const QString &regionCode) {
  if (IsBlank(regionCode)) return;
  const QString link = data->regionLink(regionCode);
  if (!IsBlank(link)) ShellOpen(link.trimmed());
}

// The message is a warning and nothing more: the product stays chosen, and the adversities are
// loaded even when the check itself has failed.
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

// Runs after a product is chosen and again when the list is about to open, so it also picks up a
// crop or date changed in between. While the product is blank or the crop is 0 or less, the list
// stays as it was.
void AssistantPage::loadAdversities() {
  const TreatmentEntry entry = panel->readEntry();
  if (IsBlank(entry.cxAssProdotto) || entry.cxAssColtura <= 0) return;
  try {
    data->LoadAvversitaAss(entry.cxAssProdotto, entry.cxAssColtura, entry.edDataInizioPrev);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

// Fills the dialog's lookup and then calls Prepare, which must come last. An invalid treatment
// date is passed on as a null date. The product name is appended to the title the dialog already
// has, so a second call on the same dialog would append it twice.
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

// Crop and product are required, the adversity may be blank. The dialog is local, so the dose is
// taken from its table before the function ends.
void AssistantPage::VisDosiEtic() {
  const TreatmentEntry entry = panel->readEntry();
  if (entry.cxAssColtura <= 0 || IsBlank(entry.cxAssProdotto)) return;
  try {
    TfrmGetDosi dialog(TfrmModale::DefaultOwner(), dm_.ConnectionName());
    prepareDoseDialog(dialog, entry.cxAssProdotto, entry.cxAssColtura, entry.cxAssAvversita,
                      entry.edDataInizioPrev, entry.cxAssProdottoText);
    if (!dialogs.showDoses(dialog)) return;
    const MemTable &doses = dialog.Lookup.qTabella;
    if (doses.currentRecord() < 0) return;
    // The record picked gives the treatment its dose and unit.
    const LabelDose label = LabelDoseOf(doses, doses.currentRecord());
    // A label record without a positive dose changes nothing, not even the unit. Otherwise the
    // dose replaces what was typed: a label dose of 1500 is written as 1500, without a thousands
    // dot.
    if (label.dose <= 0) return;
    panel->edDoseImp->setText(GeneralNumberText(label.dose));
    if (!label.unitCode.isEmpty()) {
      // The unit list has to be loaded before the code is set, so that the lookup has a record to
      // match it with.
      if (!data->qUmDosiAss.isOpen()) data->reopenUnits();
      panel->cxAssUmDose->setEditValue(label.unitCode);
    }
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

// No field is required here: the window opens for a half-filled panel too, with whatever texts and
// interval there are.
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

// The panel knows only the product code, so the registration number is looked up first.
// OpenEticAss takes the number straight from the plan row instead; both end in openLabel.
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

// Decides whether the panel can be added, going from the cheapest check to the questions. Each
// refusal tells the user why, and where one control is at fault, the focus is set there. Nothing
// is stored here; AggiungiTratt does that only after true.
bool AssistantPage::entryAccepted() {
  // A date still being typed is entered first: an impossible one is refused
  // here and leaves the box empty.
  if (!panel->edDataInizioPrev->finishEntry()) return false;
  // The numbers are checked before readEntry is used below, so the later steps work on values that
  // read one way only. "1.125" in the dose box, for instance, ends the check there with the focus
  // in that box.
  for (QLineEdit *box : {panel->edAssSupHa, panel->edDoseImp, panel->edVolAcqua})
    if (!panel->checkNumberBox(box)) {
      box->setFocus();
      return false;
    }
  // A register treatment belongs to a parcel, so an open register demands one. Without a register
  // this step is passed over.
  if (registerActive() && !reg->parcel()) {
    MsgAttenzione(ChooseParcelMessage());
    return false;
  }
  // The harvest date and the register's season come from the date.
  if (!panel->edDataInizioPrev->value().isValid()) {
    MsgAttenzione(MissingTreatmentDateMessage());
    panel->edDataInizioPrev->setFocus();
    return false;
  }
  try {
    // The questions come one at a time and each needs a yes: with three of them, a no to the
    // second ends the check and the third is never shown.
    for (const QString &question : data->plausibilityQuestions(panel->readEntry(), dialogs.now()))
      if (!MsgConferma(question)) return false;
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return false;
  }
  return true;
}

// With the register open, the entry becomes a plan row, then a treatment of the parcel, and the
// register gets it together with the table. Otherwise the entry goes to the plan table alone.
void AssistantPage::AggiungiTratt() {
  if (!entryAccepted()) return;
  if (registerActive()) {
    const TreatmentEntry entry = panel->readEntry();
    QString bbch;
    // The stage is read before anything is stored. A text that gives no code brings the message
    // and the focus back to its box, and the rest of the panel keeps its values for another try.
    try {
      bbch = BbchCodeOf(entry.cxAssBbch);
    } catch (const VekError &error) {
      MsgAttenzione(error.message());
      panel->cxAssBbch->setFocus();
      return;
    }
    try {
      const TreatmentExtras extras{bbch, entry.edAssOperatore.trimmed(), entry.cxAssUmDose};
      // The parcel can be dereferenced because entryAccepted has refused an entry without one
      // while the register is open.
      const Treatment treatment =
          TreatmentOfPlanRow(data->planRowOf(entry), *reg->parcel(), extras);
      reg->addTreatment(treatment, data->tmpAssTratt);
      // The bar takes the season from the register, because adding a treatment can lead to a
      // season other than the one shown.
      registerBar->setSeason(reg->season());
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
    }
    refreshFindings();
    refreshUsable();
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
  MemTable &table = data->tmpAssTratt;
  // A row with treatment id 0 is not in the register and is copied in the table only. A row with
  // an id is duplicated by the register, which then holds the copy as well.
  if (registerActive() && PlanRecordTreatmentId(table, table.currentRecord()) != 0) {
    try {
      // Posting takes the table from Edit to Browse, at which planStateChanged saves the row, so
      // the copy is made from the edited values.
      PostIfEditing(table);
      reg->duplicateRecord(table, table.currentRecord());
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
    }
    refreshFindings();
    return;
  }
  try {
    DuplicateRecord(data->tmpAssTratt, false, false, true);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::EliminaTutto() {
  if (!data->planHasRows()) return;
  // With a parcel chosen, the deletion covers that parcel's season in the register, and the
  // question names both. In the other case only the plan table is emptied.
  if (registerActive() && reg->parcel()) {
    // The name is put in last, so a "%1" inside a parcel's name is not taken for a placeholder.
    const QString question =
        QStringLiteral(
            "Eliminare dal registro tutti i trattamenti della stagione %1 della "
            "particella %2?")
            .arg(reg->season())
            .arg(reg->parcel()->name);
    if (!MsgConferma(question, 3)) return;
    try {
      reg->removeSeason(data->tmpAssTratt);
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
    }
    refreshFindings();
    refreshUsable();
    return;
  }
  if (MsgConferma(DeleteAllQuestion(), 3)) data->emptyPlan();
}

// Deletes the current row. A row that exists only in the plan goes without a question here; one
// with a register id is asked about first and removed through the register, which also gets the
// table.
void AssistantPage::CancellaRecord() {
  MemTable &table = data->tmpAssTratt;
  if (!registerActive() || PlanRecordTreatmentId(table, table.currentRecord()) == 0) {
    table.remove();
    return;
  }
  if (!MsgConferma(QStringLiteral("Eliminare il trattamento dal registro?"), 3)) return;
  try {
    // An unfinished edit of the row is given up first, as the row is about to go.
    if (table.isEditing()) table.cancel();
    reg->removeRecord(table, table.currentRecord());
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
  refreshFindings();
  refreshUsable();
}

void AssistantPage::EsportaAssExcel() {
  if (!data->tmpAssTratt.isOpen()) return;
  try {
    // A row still being edited is posted first, so the exported sheet holds what the user has just
    // typed.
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

// Lets the user pick a label dose and returns its limits as text, or an empty string when the
// dialog is cancelled or has no current record. The product name comes from the plan's current
// record, so the table must stand on the row in question.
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

// Either shows the row's limits or has them chosen. Limits already filled in are shown, unless
// MULTI_VINCOLI is set; blank ones, or those of a row with that flag, open the dose dialog.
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
    // An empty text means nothing was picked, and the row keeps the limits it had.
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
  ApplyOpzioniAss(plan->cxGridAssTratt->data(), flags_, registerActive());
  pgCtrlAss->setCurrentWidget(shell().dataPage(QStringLiteral("tsSelAss")));
}

// ---------------------------------------------------------------- register

bool AssistantPage::registerActive() const {
  return reg && reg->isOpen();
}

// Tries to open the register once in the page's life. registerTried_ is set before the attempt, so
// a failure is reported once and not at each visit. The result tells whether the register is open.
bool AssistantPage::openRegister() {
  if (registerActive()) return true;
  if (registerTried_) return false;
  registerTried_ = true;
  const std::optional<RegisterLocation> location =
      registerLocation ? registerLocation() : std::nullopt;
  if (!location) {
    registerBar->setRegisterState(false, QStringLiteral("Registro dei trattamenti non in uso"));
    updateRegisterActions();
    return false;
  }
  try {
    reg->open(*location);
    registerBar->setRegisterState(true, QStringLiteral("Registro: ") + location->description());
    registerBar->setSeason(reg->season());
    // The id 0 leaves the farm unselected, and the parcel list stays empty until FarmChosen fills
    // it.
    registerBar->setFarms(reg->farms(), 0);
    registerBar->setParcels({}, 0);
  } catch (const std::exception &error) {
    // Both texts go in with one arg call, so a percent sign in the location's description is not
    // read as the place for the error text.
    const QString message =
        QStringLiteral("Impossibile aprire il registro dei trattamenti (%1): %2")
            .arg(location->description(), ErrorText(error));
    registerBar->setRegisterState(
        false, QStringLiteral("Registro non disponibile: i trattamenti restano solo nel piano"));
    MsgErrore(message + QStringLiteral("\nL'assistente funziona come piano senza registro."));
  }
  // The check column has content only with a register, so its visibility follows whether one is
  // open.
  plan->cxGridAssTratt->data().setColumnVisible(PlanColumnName(QStringLiteral("CONTROLLO")),
                                                registerActive());
  updateRegisterActions();
  refreshFindings();
  refreshUsable();
  return registerActive();
}

// The farm is looked up by id among the register's current farms. An id that matches none leaves
// chosen empty, which clears the farm. The parcel list is then refilled with nothing selected, and
// editFarm calls this too, after saving.
void AssistantPage::FarmChosen(qint64 id) {
  if (!registerActive()) return;
  try {
    std::optional<Farm> chosen;
    for (const Farm &f : reg->farms())
      if (f.row.id == id) chosen = f;
    reg->setFarm(chosen, data->tmpAssTratt);
    registerBar->setParcels(reg->parcels(), 0);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
  updateRegisterActions();
  refreshFindings();
  refreshUsable();
}

// An id without a match clears the parcel but leaves the entry panel's values alone. The date is
// read after applyParcel and decides, with the crop, which adversities are loaded; crop 0 stands
// for no parcel.
void AssistantPage::ParcelChosen(qint64 id) {
  if (!registerActive()) return;
  try {
    std::optional<Parcel> chosen;
    for (const Parcel &p : reg->parcels())
      if (p.row.id == id) chosen = p;
    if (chosen) panel->applyParcel(*chosen);
    reg->setParcel(chosen, data->tmpAssTratt);
    // The adversities of "Cosa posso usare?" follow the parcel's crop.
    const QDateTime when = panel->edDataInizioPrev->value();
    data->loadCropAdversities(chosen ? chosen->cropId : 0,
                              when.isValid() ? when.date() : QDate::currentDate());
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
  refreshFindings();
  refreshUsable();
}

// The register receives the plan table along with the new season, so that the rows can follow it;
// the findings and usable products are then worked out again.
void AssistantPage::SeasonChosen(int season) {
  if (!registerActive()) return;
  try {
    reg->setSeason(season, data->tmpAssTratt);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
  refreshFindings();
  refreshUsable();
}

// Works on a copy, so a cancelled dialog leaves the register's farm as it was. The id comes from
// the stored farm, since a new one has none before saving, and is used both to select it in the
// bar and to make it the current farm.
void AssistantPage::editFarm(Farm farm) {
  if (!registerActive() || !dialogs.editFarm(farm)) return;
  try {
    const Farm stored = reg->saveFarm(farm);
    registerBar->setFarms(reg->farms(), stored.row.id);
    FarmChosen(stored.row.id);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::NuovaAzienda() {
  editFarm(Farm());
}

void AssistantPage::ModificaAzienda() {
  if (registerActive() && reg->farm()) editFarm(*reg->farm());
}

// Works like editFarm but also needs a chosen farm, whose parcels refill the bar. ParcelChosen
// then brings the saved crop, variety and the rest into the entry panel.
void AssistantPage::editParcel(Parcel parcel) {
  if (!registerActive() || !reg->farm() || !dialogs.editParcel(parcel)) return;
  try {
    const Parcel stored = reg->saveParcel(parcel);
    registerBar->setParcels(reg->parcels(), stored.row.id);
    ParcelChosen(stored.row.id);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::NuovaParticella() {
  if (!registerActive() || !reg->farm()) return;
  Parcel parcel;
  // The owner is set before the dialog opens, because a new parcel does not know its farm.
  parcel.farmId = reg->farm()->row.id;
  editParcel(parcel);
}

void AssistantPage::ModificaParticella() {
  if (registerActive() && reg->parcel()) editParcel(*reg->parcel());
}

// Saves a row of the plan to the register when it is posted, recognised by the table going from
// Edit or Insert to Browse. The previous state is kept in lastPlanState_, since the signal is
// handled with only the new one at hand.
void AssistantPage::planStateChanged() {
  MemTable &table = data->tmpAssTratt;
  const MemTable::State state = table.state();
  const bool posted =
      (lastPlanState_ == MemTable::State::Edit || lastPlanState_ == MemTable::State::Insert) &&
      state == MemTable::State::Browse;
  // Updated before the early return, so states passed while no register is open or while it is
  // loading are tracked too; otherwise a later change would be compared with an outdated state.
  lastPlanState_ = state;
  // While the register itself fills the table, rows are posted as well; loading() keeps them from
  // being written straight back.
  if (!posted || !registerActive() || reg->loading()) return;
  try {
    reg->saveRecord(table, table.currentRecord());
  } catch (const RegisterConflict &conflict) {
    // The edit stays on screen: the user sees what was refused.
    MsgErrore(conflict.message());
    return;
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return;
  }
  refreshFindings();
  refreshUsable();
}

// Also runs at each move in the plan, so the panel gets the id of the row the user is on. Without
// an open register the list is emptied.
void AssistantPage::refreshFindings() {
  if (!registerActive()) {
    findings->setFindings({}, 0);
    return;
  }
  const MemTable &table = data->tmpAssTratt;
  findings->setFindings(reg->findings(), PlanRecordTreatmentId(table, table.currentRecord()));
}

// Needs a parcel and then an adversity; while one is missing, old answers are cleared and the
// status says what to choose. The crop and earlier treatments come from the register, the day from
// the entry panel or, failing that, today.
void AssistantPage::refreshUsable() {
  if (!registerActive() || !reg->parcel()) {
    usable->setAnswers({});
    usable->setStatus(QStringLiteral("Scegliere l'azienda e la particella."));
    return;
  }
  const QString adversity = usable->cxAvversita->editValue().trimmed();
  if (adversity.isEmpty()) {
    usable->setAnswers({});
    usable->setStatus(QStringLiteral("Scegliere l'avversità."));
    return;
  }
  QStringList named;
  QString status;
  const QString asked = usable->edPercheNon->text().trimmed();
  if (!asked.isEmpty()) {
    // The typed name is compared in full, ignoring case: "rame 50" finds "Rame 50", but "rame"
    // does not. Products sharing a name are all collected. With no match the question is still
    // answered for the adversity, and the status reports the unknown name.
    MemTable &names = dm_.kProdotti;
    for (int r = 0; r < names.recordCount(); ++r)
      if (names.recordValue(r, QStringLiteral("NomeCommercialeD"))
              .toString()
              .compare(asked, Qt::CaseInsensitive) == 0)
        named << names.recordValue(r, QStringLiteral("COD_PRODOTTO")).toString();
    if (named.isEmpty()) status = QStringLiteral("Nessun prodotto si chiama \"%1\".").arg(asked);
  }
  try {
    const QDateTime when = panel->edDataInizioPrev->value();
    const QDate day = when.isValid() ? when.date() : QDate::currentDate();
    usable->setAnswers(WhatCanIUse(reg->checker(), *reg->parcel(), reg->checkedTreatments(), day,
                                   adversity, named));
    usable->setStatus(status);
  } catch (const std::exception &error) {
    usable->setAnswers({});
    usable->setStatus(ErrorText(error));
  }
}

// Carries a picked answer into the entry panel and stops there: the treatment is added only when
// the user asks for it, after the usual checks. The crop goes in before the product and adversity,
// and only if it differs from the parcel's.
void AssistantPage::UsaProdotto(const ProductAnswer &answer) {
  const QString adversity = usable->cxAvversita->editValue();
  if (registerActive() && reg->parcel() && reg->parcel()->cropId > 0 &&
      panel->cxAssColtura->editValue().trimmed() != QString::number(reg->parcel()->cropId))
    panel->cxAssColtura->setEditValue(QString::number(reg->parcel()->cropId));
  panel->cxAssProdotto->setEditValue(answer.productCode);
  panel->cxAssAvversita->setEditValue(adversity);
  // The dose as the box reads it back: no thousands dot, which would make
  // 1500 the ambiguous "1.500".
  if (answer.doseMax > 0) panel->edDoseImp->setText(GeneralNumberText(answer.doseMax));
  // A failure to load the units is reported, yet the code is still set, and the product and dose
  // filled in above stay.
  if (!answer.doseUnitCode.isEmpty()) {
    try {
      if (!data->qUmDosiAss.isOpen()) data->reopenUnits();
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
    }
    panel->cxAssUmDose->setEditValue(answer.doseUnitCode);
  }
}

void AssistantPage::RegistroElettronico() {
  if (!registerActive() || !reg->farm()) return;
  // The proposed name joins farm and season: "Rossi & Figli" in season 2024 gives
  // Registro_Rossi_Figli_2024.json. The dialog may change file, and the changed name is the one
  // written.
  QString file = QStringLiteral("Registro_") + FileNamePart(reg->farm()->name) + QLatin1Char('_') +
                 QString::number(reg->season()) + QStringLiteral(".json");
  if (!AskSaveFileName(file, QString(),
                       QStringLiteral("Registro elettronico JSON|*.json|Registro elettronico "
                                      "CSV|*.csv"),
                       QStringLiteral("Registro elettronico"), QStringLiteral("json")))
    return;
  try {
    const ElectronicRecord record = reg->electronicRecord();
    record.write(file);
    // Warnings do not hold back the file: it is already written when they are listed below the
    // message with its path.
    const QStringList warnings = record.warnings();
    const QString written = QStringLiteral("Registro elettronico scritto in ") + file + '.';
    if (warnings.isEmpty())
      MsgInformazione(written);
    else
      MsgAttenzione(written + QStringLiteral("\n\n") + warnings.join(QLatin1Char('\n')));
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void AssistantPage::StampaRegistro() {
  if (!registerActive() || !reg->farm()) return;
  // The shared report module is used when there is one. Otherwise the page makes its own at the
  // first print and keeps it for later ones.
  if (!dmStp && !ownStp_) ownStp_ = std::make_unique<TdmStp>(dm_);
  TdmStp &stp = dmStp ? *dmStp : *ownStp_;
  MemTable rows(QStringLiteral("TmpRegistroAss"));
  try {
    const ElectronicRecord record = reg->electronicRecord();
    FillRegisterPrintRows(rows, record);
    // The lambda refers to rows and record, which live only in this function, so it may run only
    // during the RunReport call.
    RunReport(
        stp,
        [&] {
          return stp.StampaRegistroTrattamenti(rows, RegisterPrintFarmText(record.farm),
                                               record.season);
        },
        &shell());
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}
