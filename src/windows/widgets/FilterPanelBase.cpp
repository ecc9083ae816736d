/*
 * Builds a filter panel's buttons, actions and tabs, and drives one filter run from click to final
 * focus. The apply button sets a focus flag and triggers the apply action, so a button click and a
 * direct trigger share apply(). That method hands the derived class's runFilter to
 * RunFilterAction, which catches its errors, and only a completed run reaches the empty-filter
 * message and filterRunEnded. Derived classes add their tabs through addFilterTab.
 */
#include "windows/widgets/FilterPanelBase.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/VekError.h"
#include "data/IntervalDays.h"
#include "data/TDM.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/FilterRun.h"
#include "windows/widgets/PageControls.h"

FilterPanelBase::FilterPanelBase(const FilterPanelNames &names, QWidget *parent) : QWidget(parent) {
  setObjectName(names.panel);
  apply_ = addPanelAction(names.apply, QStringLiteral("Applica Filtro"));
  reset_ = addPanelAction(names.reset, QStringLiteral("Reset Filtro"));
  resetButton_ = Named<QPushButton>(names.resetButton, QStringLiteral("Reset Filtro"));
  applyButton_ = Named<QPushButton>(names.applyButton, QStringLiteral("Applica Filtro"));
  tabs_ = Named<QTabWidget>(names.tabs);

  auto *layout = new QVBoxLayout(this);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(resetButton_);
  buttons->addWidget(applyButton_);
  layout->addLayout(buttons);
  layout->addWidget(tabs_);

  connect(apply_, &QAction::triggered, this, &FilterPanelBase::apply);
  connect(reset_, &QAction::triggered, this, [this] { resetFilter(); });
  connect(applyButton_, &QPushButton::clicked, this, &FilterPanelBase::applyButtonClicked);
  connect(resetButton_, &QPushButton::clicked, reset_, &QAction::trigger);
}

void FilterPanelBase::addFilterTab(QWidget *content, const QString &name, const QString &caption) {
  FitToPanelWidth(content);
  tabs_->addTab(Scrolled(content, name), caption);
  KeepTabsInSight(tabs_);
}

QAction *FilterPanelBase::addPanelAction(const QString &name, const QString &caption) {
  auto *action = new QAction(caption, this);
  action->setObjectName(name);
  addAction(action);
  return action;
}

void FilterPanelBase::followStatusText(PageFilterRun &run) {
  connect(&run, &PageFilterRun::statusTextChanged, this, &FilterPanelBase::statusTextChanged);
}

void FilterPanelBase::apply() {
  bool &saveFlag = saveQueryFlag_ ? *saveQueryFlag_ : ownSaveQueryFlag_;
  auto outcome = FilterRunOutcome::Applied;
  // The apply button joins the disabled controls, so a second click cannot start another run
  // meanwhile.
  QList<QWidget *> controls = listControls_;
  controls << applyButton_;
  const bool ran = RunFilterAction(controls, [&] { outcome = runFilter(saveFlag); });
  // The outcome starts as Applied and keeps that value when runFilter throws, so it means
  // something only if ran is true.
  if (ran && outcome == FilterRunOutcome::NoFilter) MsgErrore(PageFilter::NoFilterMessage());
  if (ran) filterRunEnded(outcome);
  if (focusApply_) focusAfterApplyButton();
  focusApply_ = false;
}

void FilterPanelBase::focusAfterApplyButton() {
  // focusNextChild moves on from the widget that has the focus, so the button must take it first.
  applyButton_->setFocus();
  focusNextChild();
}

void FilterPanelBase::applyButtonClicked() {
  focusApply_ = true;
  apply_->trigger();
}

// The clicked box keeps its own state, so clicking a checked box again can leave the whole group
// unchecked.
void FilterPanelBase::exclusiveClick(QCheckBox *clicked, const QList<QCheckBox *> &group) {
  for (QCheckBox *other : group)
    if (other != clicked) other->setChecked(false);
}

bool FilterPanelBase::reopenLookup(TDM &dm, const QString &name, const QVariantMap &params) {
  try {
    dm.OpenLookup(name, params);
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return false;
  }
  return true;
}
