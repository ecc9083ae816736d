#pragma once
// The page "Assistente trattamenti" of the main window: the entry panel in
// the dock "Inserimento Trattamenti", the plan grid (step tsSelAss) and the
// column options (step tsOpzAss) of the wizard pgCtrlAss, the toolbar
// "Assistente" with "Opzioni", and everything that runs between them:
// adding, duplicating and deleting treatments, the label limits of the
// constraint column, the interval window, the spreadsheet export, the
// labels, the regional rules of farming type I, and the grid layout kept
// in [ASSISTENTE] across runs (never in cloud mode).
#include <QDateTime>
#include <functional>
#include <memory>
#include <optional>

#include "Common/MemTable.h"
#include "assistant/AssistantFields.h"
#include "register/RegisterStore.h"
#include "season/UsableProducts.h"
#include "windows/widgets/ArchivePageInterface.h"

class AssistantEntryPanel;
class AssistantPageData;
class FindingsPanel;
class PlanRegister;
class RegisterBar;
class TdmStp;
class UsablePanel;
class ColumnOptionsPage;
class PlanPage;
class QAction;
class QTabWidget;
class TfrmGetDosi;

// The windows the page opens, replaceable so that tests answer them.
struct AssistantDialogs {
  // Shows the label-dose dialog (already loaded) modally; true on OK, with
  // the chosen record current.
  std::function<bool(TfrmGetDosi &dialog)> showDoses;
  // The HTML information window (body, width, height, caption).
  std::function<void(const QString &body, int width, int height, const QString &caption)> showInfo;
  // The read-only text window of the current plan row's VINCOLI.
  std::function<void()> showLimitsText;
  // The moment of the export title.
  std::function<QDateTime()> now;
  // The farm and parcel windows of the register bar; true on OK with the
  // row changed.
  std::function<bool(Farm &farm)> editFarm;
  std::function<bool(Parcel &parcel)> editParcel;
};

class AssistantPage : public ArchivePageInterface {
  Q_OBJECT
 public:
  AssistantPage(ArchivePage &shell, const PageContext &context);
  ~AssistantPage() override;
  // The shell the main window makes for the page: its tab, toolbar, filter
  // dock, data panel and data pages, with their names and captions.
  static ArchivePageSpec ShellLayout();

  AssistantPageData *data;
  AssistantEntryPanel *panel;
  PlanPage *plan;
  ColumnOptionsPage *options;
  QTabWidget *pgCtrlAss;

  QAction *btnOpzioni;              // toolbar "Assistente": shows tsOpzAss
  QAction *actDuplicaRecord;        // "Duplica Record", Shift+F4
  QAction *actAssEliminaTutto;      // "Elimina tutto"
  QAction *actEsportaAssExcel;      // "Esporta Excel"
  QAction *actOpenEticAss;          // "Etichetta" of the current plan row
  QAction *actRegistroElettronico;  // the electronic record of the farm's season
  QAction *actStampaRegistro;       // the printed register of the farm's season

  // The register of treatments, opened on the first visit of the page.
  std::unique_ptr<PlanRegister> reg;
  RegisterBar *registerBar;
  QTabWidget *pgEsiti;  // "Esiti del controllo" and "Cosa posso usare?"
  FindingsPanel *findings;
  UsablePanel *usable;
  // Where the register lives; none: the installation keeps no register
  // and the page is a plain plan. By default the installation's location.
  std::function<std::optional<RegisterLocation>()> registerLocation;
  // The report module of the main window (the page makes its own when
  // none is given).
  TdmStp *dmStp = nullptr;

  AssistantDialogs dialogs;
  // The 19 field flags as the inspector holds them.
  AssistantFlags &flags() { return flags_; }

  // The main window's calls.
  void resetFilter() override;
  void windowShown() override;
  void pageEntered() override;
  void pageLeft() override;
  void windowClosing(bool current) override;

  // The handlers, by what they do.
  void ResetFiltroAss();
  void AggiungiTratt();
  // The entry's checks before a treatment is added: the date being typed
  // entered, the number boxes, the parcel of the register, a date at all,
  // and the confirmation of unlikely figures. False: nothing is added.
  bool entryAccepted();
  void CheckProdottoAss();
  // LoadAvversitaAss for the product, crop and date of the panel.
  void loadAdversities();
  void VisDosiEtic();
  void VisIS();
  void EtichettaAss();
  void OpenEticAss();
  void EliminaTutto();
  void EsportaAssExcel();
  void DuplicaRecord();
  // The button of the constraint column on the current plan row.
  void VincoliButton();
  // "Salva" of the column options: stores, applies and goes back.
  void SalvaOpzioni();
  void OpenLinkRegione(const QString &regionCode);

  // The register bar and what follows it.
  bool openRegister();
  void FarmChosen(qint64 id);
  void ParcelChosen(qint64 id);
  void SeasonChosen(int season);
  void NuovaAzienda();
  void ModificaAzienda();
  void NuovaParticella();
  void ModificaParticella();
  // The plan's record buttons and the register.
  void CancellaRecord();
  void RegistroElettronico();
  void StampaRegistro();
  // "Cosa posso usare?" for the parcel, the date box and the adversity.
  void refreshUsable();
  void UsaProdotto(const ProductAnswer &answer);

 private:
  void createActions();
  void connectHandlers();
  void updatePlanActions();
  // GetVincoliDosi with the dialog: the text of the confirmed record, or
  // empty.
  QString chooseLabelLimits(const QString &productCode, const QString &adversityCode,
                            const QDateTime &treatment, int cropId);
  // The label-dose dialog loaded for the product and crop, captioned with
  // the product's name.
  void prepareDoseDialog(TfrmGetDosi &dialog, const QString &productCode, int cropId,
                         const QString &adversityCode, const QDateTime &treatment,
                         const QString &productName);
  // Opens the label of a registration number with the label opener of the
  // archives: NUM_REG trimmed, read as an integer and written with five
  // digits.
  void openLabel(const QString &registrationNumber);
  void saveLayout();
  // A plan row posted by the user goes to the register at once.
  void planStateChanged();
  void refreshFindings();
  void updateRegisterActions();
  bool registerActive() const;
  void editParcel(Parcel parcel);
  void editFarm(Farm farm);

  TDM &dm_;
  AssistantFlags flags_;
  bool entered_ = false;
  bool registerTried_ = false;
  MemTable::State lastPlanState_ = MemTable::State::Inactive;
  std::unique_ptr<TdmStp> ownStp_;
};
