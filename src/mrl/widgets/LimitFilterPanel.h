#pragma once
// The filter panel of the page "LMR: livelli massimi di residui" (the
// content of the dock dpFiltroLmr): the controls of the tab "Principale"
// (the tab "Altri Filtri" is empty), the buttons "Reset Filtro" and
// "Applica Filtro", and the actions actApplicaFiltroLmr, actResetFiltroLmr
// and actAggiornaTvLmr.
//
// Each control is bound to its member of a LimitFilterState; LimitPageData
// composes and opens the list. The tree and its search box keep their state
// through a reset.
#include "data/PageHandOff.h"
#include "mrl/LimitFilterState.h"
#include "windows/widgets/FilterBindings.h"
#include "windows/widgets/FilterPanelBase.h"

class LimitPageData;
class LookupCombo;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TDM;
class UseTreeView;

class LimitFilterPanel : public FilterPanelBase {
  Q_OBJECT
 public:
  LimitFilterPanel(LimitPageData &data, TDM &dm, QWidget *parent = nullptr);

  LimitFilterState readState() const;
  // Sets the controls from a substance of a discipline rule (after a
  // reset): the substance, the tree ticked, the crop's name in the search
  // box and the tree on the crop's node.
  void setFromDisciplineRule(const LimitsOfSubstanceOnCrop &handOff);

  QAction *actApplicaFiltroLmr;
  QAction *actResetFiltroLmr;
  QAction *actAggiornaTvLmr;
  QPushButton *btnResetLmr;
  QPushButton *btnApplicaFiltroLmr;
  QTabWidget *pgFiltroLmr;

  LookupCombo *cbPrincAtt_Lmr;
  LookupCombo *cbTipologiaLmr;
  LookupCombo *cbGruppiChimiciLmr;
  QCheckBox *cbFiltroProdVegeLmr;
  QLineEdit *edRicercaTvLmr;
  UseTreeView *TvLmr;
  // "Selezione": the text of the current node of the tree.
  QLabel *lbSelezioneLmr;
  QCheckBox *cbImpiegoItalia;
  QCheckBox *cbEscludiDetAna;
  QCheckBox *cbEsclSARev;
  QCheckBox *cbIncludiSAUE;
  QCheckBox *cbIncludiLMRFuturi;
  QCheckBox *cbBioLMR;

 protected:
  FilterRunOutcome runFilter(bool &saveQueryFlag) override;
  void resetFilter() override;

 private:
  QWidget *createMainTab();
  void connectHandlers();

  // Handlers
  void AggiornaTvLmr();
  void FiltroProdVegeLmrChange();
  void showSelection();

  LimitPageData &data_;
  TDM &dm_;
  FilterBindings<LimitFilterState> bindings_;
};
