#pragma once
// The filter panel of the page "Fertilizzanti" (the content of the dock
// dpFiltroFert): the controls of the tab "Principale" with the two
// classification trees "Operativa" and "Normativa" (the wizard
// pgCtrlFertClass shows one of them), the buttons "Reset Filtro" and
// "Applica Filtro", and the actions actApplicaFiltroFert,
// actResetFiltroFert and actAggiornaTVFert.
//
// Each control is bound to its member of a FertiliserFilterState;
// FertiliserPageData composes and opens the list. The fertiliser and type
// dialogs are reached through FertiliserFilterDialogs (the lookup dialogs
// of the program unless replaced, as tests do).
#include <functional>

#include "fertilisers/FertiliserFilterState.h"
#include "windows/widgets/FilterBindings.h"
#include "windows/widgets/FilterPanelBase.h"

class FertiliserPageData;
class LookupCombo;
class MemTable;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class RadioGroup;
class TDM;
class UseTreeView;

// The modal dialogs the panel opens.
struct FertiliserFilterDialogs {
  // The fertiliser dialog: search text in; on OK the chosen ID_FERT_PROD
  // and NOME_COMM, true.
  std::function<bool(const QString &search, int &id, QString &name)> selectFertiliser;
  // The type dialog: the classification (0: none) and the tree kind (1
  // "Normativa", else "Operativa") in; on OK ID_FERT_TIPO and DESCRIZIONE.
  std::function<bool(int classification, int treeKind, int &id, QString &name)> selectType;
};

class FertiliserFilterPanel : public FilterPanelBase {
  Q_OBJECT
 public:
  FertiliserFilterPanel(FertiliserPageData &data, TDM &dm, QWidget *parent = nullptr);

  // The fertiliser and type dialogs of the program.
  FertiliserFilterDialogs standardDialogs();
  void setDialogs(FertiliserFilterDialogs dialogs) { dialogs_ = std::move(dialogs); }

  // The control values as the filter reads them (without the picked
  // fertiliser and type, which the page data adds).
  FertiliserFilterState readState() const;
  // GetNodoFertCorrente: ID_NODO of the current node of the active tree (0
  // when the tree is empty).
  int GetNodoFertCorrente() const;

  QAction *actApplicaFiltroFert;
  QAction *actResetFiltroFert;
  QAction *actAggiornaTVFert;
  QPushButton *btnResetFert;
  QPushButton *btnApplicaFiltroFert;
  QTabWidget *pgFiltroFert;
  QWidget *tsFiltroFertPrincipale;

  QLineEdit *edFiltroNomeFert;
  QAction *actEdFiltroNomeFertButton;
  QLineEdit *edRegFert;
  QLineEdit *edAnnoFert;
  QCheckBox *cbFertBio;
  QCheckBox *cbFertConv;
  QCheckBox *cbFiltraTipologiaFert;
  RadioGroup *rgTipoClass;
  QLineEdit *edRicercaTipologiaFert;
  QLabel *lbFiltroFertClass;
  QTabWidget *pgCtrlFertClass;
  QWidget *tsStandard;
  QWidget *tsSian;
  UseTreeView *TvFertStd;
  UseTreeView *TvFertSian;
  QLineEdit *edFiltroDenomTipo;
  QAction *actEdFiltroDenomTipoButton;
  LookupCombo *cbFertTitRaggr1;
  LookupCombo *cbFertMatP;
  LookupCombo *cbFertFabb;
  LookupCombo *cbFertDistr;

 protected:
  FilterRunOutcome runFilter(bool &saveQueryFlag) override;
  void resetFilter() override;
  void filterRunEnded(FilterRunOutcome outcome) override;
  void focusAfterApplyButton() override;

 private:
  QWidget *createMainTab();
  QWidget *createClassificationBox();
  void connectHandlers();
  bool normativaActive() const;
  MemTable &activeTree() const;

  // Handlers
  void AggiornaTVFert();
  void ChooseFertilizzante();
  void ChooseFertTipo();
  void FiltraTipologiaFertChange();
  void TipoClassClick();
  void RicercaTipologiaFertChange(const QString &text);
  void NodoSianChange();
  void showCurrentNode();

  FertiliserPageData &data_;
  TDM &dm_;
  FertiliserFilterDialogs dialogs_;
  FilterBindings<FertiliserFilterState> bindings_;
};
