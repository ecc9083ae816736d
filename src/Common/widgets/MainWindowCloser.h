#pragma once
// Ends a run through the normal close of its main window when the system
// asks the program to end:
// - a termination signal (SIGTERM, SIGINT, SIGHUP; TerminationSignals);
// - the session manager committing the session at logout (Qt 6 no longer
//   closes the windows by itself then);
// - the application told to quit while the window is still open: the
//   window closes before the event loop returns.
// So the close step of the window (options and layouts written) always
// runs, and the entry then ends normally, closing the archive.
//
// After closing the window a request also ends the event loops, so a modal
// dialog that is open at that moment (the notice, the login, a message)
// cannot keep the program running.
#include <QObject>
#include <QPointer>

#include "Common/TerminationSignals.h"

class QWidget;

class MainWindowCloser : public QObject {
  Q_OBJECT
 public:
  explicit MainWindowCloser(QWidget &window, QObject *parent = nullptr);

 private:
  void endRun();

  QPointer<QWidget> window_;
  TerminationSignals signals_;
};
