#pragma once
// The run of a filter action on an archive page ("Applica Filtro"): while
// the statement is rebuilt and opened, the controls bound to the list are
// disabled and the SQL-wait cursor shows; afterwards, also when the run
// fails, both are restored. An error of the run is shown in the error box
// (MsgErrore) and the action reports failure.
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

// Shows the SQL-wait cursor for the lifetime of the object.
class SqlWaitCursor {
 public:
  SqlWaitCursor();
  ~SqlWaitCursor();
  SqlWaitCursor(const SqlWaitCursor &) = delete;
  SqlWaitCursor &operator=(const SqlWaitCursor &) = delete;
};

// Disables the controls for the lifetime of the object; each then gets back
// the enabled state of its own it had (a control deleted meanwhile is
// skipped).
class DisabledControls {
 public:
  explicit DisabledControls(const QList<QWidget *> &controls);
  ~DisabledControls();
  DisabledControls(const DisabledControls &) = delete;
  DisabledControls &operator=(const DisabledControls &) = delete;

 private:
  std::vector<std::pair<QPointer<QWidget>, bool>> saved_;
};

// Runs the action with the controls disabled and the SQL-wait cursor shown.
// VekError and other exceptions are shown with MsgErrore; the result is
// false then, true when the action completed.
bool RunFilterAction(const QList<QWidget *> &controls, const std::function<void()> &action);
