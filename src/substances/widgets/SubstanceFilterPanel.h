#pragma once
// The filter panel of the page "Sostanze attive" (the content of the dock
// dpFiltroPa): the controls of the tabs "Principale" and "Scadenze e altri
// filtri", the buttons "Reset Filtro" and "Applica Filtro", and the actions
// actApplicaFiltroPa, actResetFiltroPa and actAggiornaTvPa.
//
// Each control is bound to its member of a SubstanceFilterState;
// SubstancePageData composes and opens the list.
#include "substances/SubstanceFilterState.h"
#include "windows/widgets/FilterBindings.h"
#include "windows/widgets/FilterPanelBase.h"

class LookupCombo;
class OptionalDateEdit;
class SubstancePageData;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class TDM;
class UseTreeView;

class SubstanceFilterPanel : public FilterPanelBase {
  Q_OBJECT
 public:
  SubstanceFilterPanel(SubstancePageData &data, TDM &dm, QWidget *parent = nullptr);

  // The control values as the filter reads them (without the pending
  // substance condition, which the page data adds).
  SubstanceFilterState readState() const;
  // The consultation mode; "Revocata o non autorizzata in Italia" is open
  // only in mode 0.
  void setConsultationMode(int mode) override;

  QAction *actApplicaFiltroPa;
  QAction *actResetFiltroPa;
  QAction *actAggiornaTvPa;
  QPushButton *btnResetPA;
  QPushButton *btnApplicaFiltroPa;
  QTabWidget *pgFiltroPa;

  // --- "Principale"
  LookupCombo *cbNomePa;
  LookupCombo *cbTipologiaPa;
  LookupCombo *cbGruppiChimiciPa;
  QCheckBox *cbFiltroProdVegePa;
  QLineEdit *edRicercaTvPa;
  UseTreeView *TvPa;
  QWidget *pnIsSa;
  QLineEdit *gg1_Pa;
  QLineEdit *gg2_Pa;
  QCheckBox *cbPaBio;
  QCheckBox *cbCRBPA;
  QCheckBox *cbSostBasePA;
  QCheckBox *cbSostBassoRischioPA;
  QCheckBox *cbCsPa;

  // --- "Scadenze e altri filtri"
  QCheckBox *cbPaScad;
  QComboBox *cbPaTipoScad;
  OptionalDateEdit *edPaDataScad1;
  OptionalDateEdit *edPaDataScad2;
  QCheckBox *cbPaIscrAllegatoI;
  QCheckBox *cbPaNoIscrAllegatoI;
  QCheckBox *cbPaRevocata;

 protected:
  FilterRunOutcome runFilter(bool &saveQueryFlag) override;
  void resetFilter() override;

 private:
  QWidget *createMainTab();
  QWidget *createExpiryTab();
  void connectHandlers();

  // Handlers
  void AggiornaTvPa();
  void FiltroProdVegePaChange();
  void PaScadChange();
  // Checking or unchecking one approval box unchecks the other, whose own
  // handler is suspended meanwhile.
  void uncheckSuspended(QCheckBox *other);

  SubstancePageData &data_;
  TDM &dm_;
  FilterBindings<SubstanceFilterState> bindings_;
};
