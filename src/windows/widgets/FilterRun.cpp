/*
 * Runs an action between two scope guards, one for the list controls and one for the cursor, and
 * turns exceptions into an error box and a false result.
 */
#include "windows/widgets/FilterRun.h"

#include <QApplication>
#include <QCursor>
#include <exception>

#include "Common/VekError.h"
#include "windows/MessageSeam.h"

SqlWaitCursor::SqlWaitCursor() {
  QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
}

SqlWaitCursor::~SqlWaitCursor() {
  QApplication::restoreOverrideCursor();
}

DisabledControls::DisabledControls(const QList<QWidget *> &controls) {
  for (QWidget *control : controls) {
    if (!control) continue;
    // Saves the control's own disabled mark, because isEnabled() is also false under a disabled
    // parent, and restoring that would leave the control disabled after the parent is enabled
    // again.
    saved_.emplace_back(control, !control->testAttribute(Qt::WA_ForceDisabled));
    control->setEnabled(false);
  }
}

DisabledControls::~DisabledControls() {
  for (auto &[control, enabled] : saved_)
    if (control) control->setEnabled(enabled);
}

bool RunFilterAction(const QList<QWidget *> &controls, const std::function<void()> &action) {
  QString error;
  {
    DisabledControls disabled(controls);
    SqlWaitCursor cursor;
    try {
      action();
    } catch (const VekError &e) {
      error = e.message();
    } catch (const std::exception &e) {
      error = QString::fromLocal8Bit(e.what());
    }
  }
  // The box comes after the controls and the cursor are back.
  if (error.isNull()) return true;
  MsgErrore(error);
  return false;
}
