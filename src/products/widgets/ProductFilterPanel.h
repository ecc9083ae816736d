#pragma once
// The filter panel of the page "Prodotti commerciali" (the content of the
// dock dpFiltroPr): the controls of the tabs "Principale", "CLP e MoA" and
// "Scadenze e altri filtri", the buttons "Reset Filtro" and "Applica
// Filtro", and the actions actApplicaFiltroPr, actResetFiltroPr,
// actAggiornaTvPr and the three multi-selections.
//
// The panel only wires controls: each is bound to its member of a
// ProductFilterState; ProductPageData composes and opens the lists. The lookup lists
// come from the data module; the adversity and multi-selection dialogs are
// reached through ProductFilterDialogs (the lookup dialogs of the program
// unless replaced, as tests do).
#include <functional>

#include "data/PageHandOff.h"
#include "products/ProductFilterState.h"
#include "windows/widgets/FilterBindings.h"
#include "windows/widgets/FilterPanelBase.h"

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

class ProductFilterPanel : public FilterPanelBase {
  Q_OBJECT
 public:
  ProductFilterPanel(ProductPageData &data, TDM &dm, QWidget *parent = nullptr);

  // The adversity dialog (archive mode) and the multi-selection dialog.
  ProductFilterDialogs standardDialogs();
  // Replaces the dialogs; the multi-selection actions are enabled only with
  // a multi-selection dialog.
  void setDialogs(ProductFilterDialogs dialogs);

  // The dose switch cbRicercaDosi ("Attiva Visualizzazione Dosi").
  bool doseDisplay() const { return doseDisplay_; }
  // A change of the dose switch: with the list open the filter runs again
  // (composing or closing the dose list); switching off then resets it.
  void doseDisplayChanged(bool on);

  // The control values as the filter reads them.
  ProductFilterState readState() const;

  // Sets the controls from a substance handed over by the substance page
  // (after a reset): its type, chemical group, use tree and its node,
  // interval days and organic mark, the substance as "S.a. 1" and the
  // mixture choice.
  void setFromSubstance(const ProductsOfSubstance &handOff);
  // Sets the controls from a rule of the discipline page (after a reset):
  // the use tree on the rule's crop with its greenhouse box when asked, the
  // substances alone, and the adversity when asked.
  void setFromDiscipline(const ProductsOfDiscipline &handOff);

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

 protected:
  FilterRunOutcome runFilter(bool &saveQueryFlag) override;
  void resetFilter() override;

 private:
  // Layout (ProductFilterPanel.cpp)
  void createActions();
  QWidget *createMainTab();
  QWidget *createClpMoaTab();
  QWidget *createExpiryTab();
  void connectHandlers();

  // Handlers (ProductFilterPanelHandlers.cpp)
  void AggiornaTvPr();
  void FiltroProdVegePrChange();
  void PrScadChange();
  void PrScadImpChange();
  void ResistenzaChange();
  void AvversitaValidate();
  void selectAdversity();
  void selectCodes(int kind, QPlainTextEdit *include, QPlainTextEdit *exclude);
  void validateMinimumDate(OptionalDateEdit *edit, const QString &message);
  bool prepareChemicalGroups();
  bool prepareComponentTypes();

  ProductPageData &data_;
  TDM &dm_;
  FilterBindings<ProductFilterState> bindings_;
  ProductFilterDialogs dialogs_;
  bool doseDisplay_ = false;
  bool selectingAdversity_ = false;
  QString adversityText_;  // the name the adversity dialog put into edAvversita
};
