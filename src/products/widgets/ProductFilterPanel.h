#pragma once
// The filter panel of the page "Prodotti commerciali" (the content of the
// dock dpFiltroPr): the controls of the tabs "Principale", "CLP e MoA" and
// "Scadenze e altri filtri", the buttons "Reset Filtro" and "Applica
// Filtro", and the actions actApplicaFiltroPr, actResetFiltroPr,
// actAggiornaTvPr and the three multi-selections.
//
// The panel only wires controls: it reads them into a ProductFilterState
// and lets ProductPageData compose and open the lists. The lookup lists
// come from the data module; the adversity and multi-selection dialogs are
// reached through ProductFilterDialogs (the lookup dialogs of the program
// unless replaced, as tests do).
#include <QWidget>
#include <functional>

#include "products/ProductFilterState.h"

class LookupCombo;
class OptionalDateEdit;
class ProductPageData;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TDM;
class UseTreeView;

// The modal dialogs the panel opens.
struct ProductFilterDialogs {
  // The adversity dialog in its archive mode: search text and plant-product
  // id (0: none) in; on OK the chosen COD_AVVERSITA and NOME_ITA, true.
  std::function<bool(const QString &search, int plantProductId, QString &code, QString &name)>
      selectAdversity;
  // The multi-selection dialog: kind 1 pictograms, 2 H phrases, 4
  // mechanisms of action; the include and exclude lists in and, on OK, out.
  std::function<bool(int kind, QString &include, QString &exclude)> selectCodes;
};

class ProductFilterPanel : public QWidget {
  Q_OBJECT
 public:
  ProductFilterPanel(ProductPageData &data, TDM &dm, QWidget *parent = nullptr);

  // The adversity dialog (archive mode) and the multi-selection dialog.
  ProductFilterDialogs StandardDialogs();
  // Replaces the dialogs; the multi-selection actions are enabled only with
  // a multi-selection dialog.
  void SetDialogs(ProductFilterDialogs dialogs);
  // The save-query flag of the main window ("Salva Query").
  void SetSaveQueryFlag(bool *flag) { saveQueryFlag_ = flag; }
  // Item of rgTipoConsulta (0, 1, 2).
  void SetConsultationMode(int mode) { consultationMode_ = mode; }
  // Data-aware controls of the lists, disabled while the filter runs.
  void SetListControls(const QList<QWidget *> &controls) { listControls_ = controls; }

  // The dose switch cbRicercaDosi ("Attiva Visualizzazione Dosi").
  bool DoseDisplay() const { return doseDisplay_; }
  // A change of the dose switch: with the list open the filter runs again
  // (composing or closing the dose list); switching off then resets it.
  void DoseDisplayChanged(bool on);

  // The control values as the filter reads them.
  ProductFilterState ReadState() const;

  // --- actions
  QAction *actApplicaFiltroPr;
  QAction *actResetFiltroPr;
  QAction *actAggiornaTvPr;
  QAction *actSelMultiPitt;
  QAction *actSelMultiFrasiH;
  QAction *actSelMultiMoA;
  QPushButton *btnResetPR;
  QPushButton *btnApplicaFiltroPr;
  QTabWidget *pgFiltroPR;

  // --- "Principale"
  LookupCombo *cbNomePr;
  LookupCombo *cbTipologiaPr;
  QCheckBox *cbFiltroProdVegePr;
  QLineEdit *edRicercaTvPr;
  UseTreeView *TvPr;
  LookupCombo *cbPrincAtt_Pr;
  LookupCombo *cbPrincAtt_Pr2;
  LookupCombo *cbPrincAtt_Pr3;
  LookupCombo *cbTipoComp;
  QRadioButton *rbSaDaSolo;
  QRadioButton *rbSaInMiscela;
  QRadioButton *rbSaTutti;
  LookupCombo *cbDistribPr;
  QCheckBox *cbPrBio;
  QLineEdit *edAvversita;
  QLabel *lbEscludiNnAmm;
  QCheckBox *cbEscludiSerraPr;
  QCheckBox *cbEscludiCampoPr;
  QWidget *pnIntSicur;
  QLineEdit *gg1_Pr;
  QLineEdit *gg2_Pr;

  // --- "CLP e MoA"
  QPlainTextEdit *edPittInc;
  QPlainTextEdit *edPittEsc;
  QComboBox *cbAvvertPrInc;
  QComboBox *cbAvvertPrEsc;
  QPlainTextEdit *edFrasiHInc;
  QPlainTextEdit *edFrasiHEsc;
  QPlainTextEdit *edMoAInc;
  QPlainTextEdit *edMoAEsc;
  LookupCombo *cbResistenza;
  QCheckBox *cbCorrobPR;
  QCheckBox *cbSBPR;
  QCheckBox *cbSBRPR;
  QCheckBox *cbCSPR;
  QCheckBox *cbBufferzonePRS;
  QCheckBox *cbBufferzonePRN;

  // --- "Scadenze e altri filtri"
  QLineEdit *edRegPr;
  OptionalDateEdit *edDataReg1;
  OptionalDateEdit *edDataReg2;
  QCheckBox *cbPrScad;
  QComboBox *cbPrTipoScad;
  OptionalDateEdit *edPrDataScad1;
  OptionalDateEdit *edPrDataScad2;
  QCheckBox *cbPrInCorso;
  LookupCombo *cbPrAutStr;
  LookupCombo *cbFormulazPr;
  QCheckBox *cbPrRevocato;
  QCheckBox *cbPrScadImp;
  LookupCombo *cbPrScadImpColtura;
  OptionalDateEdit *edPrDataScadImpColt1;
  OptionalDateEdit *edPrDataScadImpColt2;
  LookupCombo *cbPrAzienda;
  QCheckBox *cbPFnPO;
  QCheckBox *cbPFnPE;
  LookupCombo *cbGruppiChimiciPr;

 signals:
  // The first panel of the status bar sbDatiPr: "Filtro applicato: ..."
  // after a run, empty after a reset.
  void statusTextChanged(const QString &text);

 private:
  // Layout (ProductFilterPanel.cpp)
  void createActions();
  QWidget *createMainTab();
  QWidget *createClpMoaTab();
  QWidget *createExpiryTab();
  void connectHandlers();

  // Handlers (ProductFilterPanelHandlers.cpp)
  void ApplicaFiltroPr();
  void btnApplicaFiltroPrClick();
  void ResetFiltroPr();
  void AggiornaTvPr();
  void FiltroProdVegePrChange();
  void PrScadChange();
  void PrScadImpChange();
  void ResistenzaChange();
  void AvversitaValidate();
  void SelectAdversity();
  void SelectCodes(int kind, QPlainTextEdit *include, QPlainTextEdit *exclude);
  void ValidateDays(QLineEdit *edit);
  void ValidateMinimumDate(OptionalDateEdit *edit, const QString &message);
  void ExclusiveClick(QCheckBox *clicked, const QList<QCheckBox *> &group);
  bool PrepareChemicalGroups();
  bool PrepareComponentTypes();

  ProductPageData &data_;
  TDM &dm_;
  ProductFilterDialogs dialogs_;
  bool *saveQueryFlag_ = nullptr;
  bool ownSaveQueryFlag_ = false;
  int consultationMode_ = 0;
  bool doseDisplay_ = false;
  bool focusApply_ = false;
  bool selectingAdversity_ = false;
  QString adversityText_;  // the name the adversity dialog put into edAvversita
  QList<QWidget *> listControls_;
};
