#pragma once
// The filter panel of an archive page (the content of its dock "Filtro
// ..."): the buttons "Reset Filtro" and "Applica Filtro" above a page
// control of tabs of filter controls, the actions actApplicaFiltro... and
// actResetFiltro..., and the panel's side of a filter run: the controls of
// the lists disabled and the wait cursor while the statement runs, the
// error box on a failure, "Selezionare almeno un filtro." for an empty
// filter, and the focus moved on after a click on "Applica Filtro".
//
// A page's panel derives from this class, creates its controls on tabs
// (addFilterTab), binds each to its state member (FilterBindings.h) and
// implements runFilter (read the state, let the page data compose and
// open) and resetFilter (the page data's reset, then the controls').
#include <QList>
#include <QWidget>

#include "data/PageFilterRun.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDM;

// The object names of the panel's own parts on one page.
struct FilterPanelNames {
  QString panel;        // "ProductFilterPanel"
  QString apply;        // "actApplicaFiltroPr"
  QString reset;        // "actResetFiltroPr"
  QString applyButton;  // "btnApplicaFiltroPr"
  QString resetButton;  // "btnResetPR"
  QString tabs;         // "pgFiltroPR"

  // The names of a page by its suffixes: Of("ProductFilterPanel", "Pr",
  // "PR", "PR") gives actApplicaFiltroPr, actResetFiltroPr,
  // btnApplicaFiltroPr, btnResetPR and pgFiltroPR.
  static FilterPanelNames Of(const QString &panel, const QString &suffix,
                             const QString &resetButtonSuffix, const QString &tabsSuffix) {
    return {panel,
            QStringLiteral("actApplicaFiltro") + suffix,
            QStringLiteral("actResetFiltro") + suffix,
            QStringLiteral("btnApplicaFiltro") + suffix,
            QStringLiteral("btnReset") + resetButtonSuffix,
            QStringLiteral("pgFiltro") + tabsSuffix};
  }
};

class FilterPanelBase : public QWidget {
  Q_OBJECT
 public:
  explicit FilterPanelBase(const FilterPanelNames &names, QWidget *parent = nullptr);

  // The panel's own parts under the names the page gives them.
  void takeParts(QAction *&apply, QAction *&reset, QPushButton *&applyButton,
                 QPushButton *&resetButton, QTabWidget *&tabs) const {
    apply = apply_;
    reset = reset_;
    applyButton = applyButton_;
    resetButton = resetButton_;
    tabs = tabs_;
  }

  QAction *applyAction() const { return apply_; }
  QAction *resetAction() const { return reset_; }
  QPushButton *applyButton() const { return applyButton_; }
  QPushButton *resetButton() const { return resetButton_; }
  QTabWidget *filterTabs() const { return tabs_; }

  // The save-query flag of the main window ("Salva Query"); without one the
  // panel keeps its own.
  void setSaveQueryFlag(bool *flag) { saveQueryFlag_ = flag; }
  // Item of rgTipoConsulta (0, 1, 2).
  virtual void setConsultationMode(int mode) { consultationMode_ = mode; }
  int consultationMode() const { return consultationMode_; }
  // Data-aware controls of the lists, disabled while the filter runs.
  void setListControls(const QList<QWidget *> &controls) { listControls_ = controls; }

 signals:
  // The first panel of the page's status bar: "Filtro applicato: ..." after
  // a run with a filter (a run that failed leaves the previous text), empty
  // after a reset.
  void statusTextChanged(const QString &text);

 protected:
  // One run of "Applica Filtro" on the page; database errors propagate.
  virtual FilterRunOutcome runFilter(bool &saveQueryFlag) = 0;
  // "Reset Filtro": the page data and the controls.
  virtual void resetFilter() = 0;
  // After a run that completed, with the list controls enabled again and
  // the cursor restored: a page that reports on its list (an empty list)
  // does it here.
  virtual void filterRunEnded(FilterRunOutcome outcome) { Q_UNUSED(outcome); }
  // The focus after a run started by "Applica Filtro": by default the
  // control after the button.
  virtual void focusAfterApplyButton();

  // A scrolled tab of filter controls.
  void addFilterTab(QWidget *content, const QString &name, const QString &caption);
  // An action of the panel with its object name.
  QAction *addPanelAction(const QString &name, const QString &caption);
  // The status text of the page follows the page data's runs.
  void followStatusText(PageFilterRun &run);
  // Clears the focus-apply flag (a run that the user did not start by the
  // button).
  void clearFocusApply() { focusApply_ = false; }

  // A click on one box of a group unchecks the others.
  void exclusiveClick(QCheckBox *clicked, const QList<QCheckBox *> &group);
  // Reopens a lookup of the data module before its list opens; an error is
  // shown and keeps the list closed (false).
  bool reopenLookup(TDM &dm, const QString &name, const QVariantMap &params);

 private:
  void apply();
  void applyButtonClicked();

  QAction *apply_;
  QAction *reset_;
  QPushButton *applyButton_;
  QPushButton *resetButton_;
  QTabWidget *tabs_;
  bool *saveQueryFlag_ = nullptr;
  bool ownSaveQueryFlag_ = false;
  int consultationMode_ = 0;
  bool focusApply_ = false;
  QList<QWidget *> listControls_;
};
