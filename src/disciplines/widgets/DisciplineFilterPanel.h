#pragma once
// The filter panel of the page "Disciplinari" (the content of the dock
// dpFiltroDisc): crop, kind of intervention, adversity with its search,
// three substances and the region list with "Seleziona tutti", the
// buttons "Reset Filtro" and "Applica Filtro" and their actions.
//
// Each control is bound to its member of a DisciplineFilterState; the
// region ticks live in the data module's region list kRegioni.
// DisciplinePageData composes and runs the filter.
#include <functional>

#include "disciplines/DisciplineFilterState.h"
#include "disciplines/DisciplinePageData.h"
#include "windows/widgets/FilterBindings.h"
#include "windows/widgets/FilterPanelBase.h"

class DataGrid;
class LookupCombo;
class QAction;
class QCheckBox;
class QLineEdit;
class QTabWidget;
class TDM;

// The adversity dialog in its discipline mode: search text, kind of
// intervention and crop in; on OK the chosen COD_AVV_COLT and name, true.
using DisciplineAdversityDialog = std::function<bool(
    const QString &search, const QString &kind, const QString &crop, QString &code, QString &name)>;

class DisciplineFilterPanel : public FilterPanelBase {
  Q_OBJECT
 public:
  DisciplineFilterPanel(DisciplinePageData &data, TDM &dm, QWidget *parent = nullptr);

  DisciplineFilterState readState() const;
  // The crop chosen, as the discipline-crop lookup holds it.
  DisciplineCrop currentCrop() const;
  // Replaces the adversity dialog (tests).
  void setAdversityDialog(DisciplineAdversityDialog dialog) {
    adversityDialog_ = std::move(dialog);
  }
  // "Seleziona tutti" clicked: every region ticked or unticked.
  void TutteRegClick(bool checked);

  QAction *actApplicaFiltroDisc;
  QAction *actResetFiltroDisc;
  QPushButton *btnResetDisc;
  QPushButton *btnApplicaFiltroDisc;
  QTabWidget *pgFiltroDisc;

  LookupCombo *cbColtura_Disc;
  LookupCombo *cbTipoInt_Disc;
  QLineEdit *edAvversitaDisc;
  QAction *actEdAvversitaDiscButton;
  LookupCombo *cbSostAtt1_Disc;
  LookupCombo *cbSostAtt2_Disc;
  LookupCombo *cbSostAtt3_Disc;
  DataGrid *dbgRegioni;
  QCheckBox *cbTutteReg;
  // COD_AVV_COLT of the adversity chosen for this filter (empty: none).
  QString CodAvversitaDisc;

 protected:
  FilterRunOutcome runFilter(bool &saveQueryFlag) override;
  void resetFilter() override;

 private:
  QWidget *createMainTab();
  void connectHandlers();
  void ColturaChange();
  void AvversitaValidate();
  void searchAdversity();
  bool cropChosen();

  DisciplinePageData &data_;
  TDM &dm_;
  FilterBindings<DisciplineFilterState> bindings_;
  DisciplineAdversityDialog adversityDialog_;
  bool searching_ = false;
  bool tickingAll_ = false;
  QString adversityText_;  // the name the search put into the box
};
