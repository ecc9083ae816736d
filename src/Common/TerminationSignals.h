#pragma once
// Turns the requests of the system to end the program into a Qt signal, so
// the program ends through its normal close instead of dying on the spot:
// SIGTERM (the session manager at logout, a service manager, kill), SIGINT
// (Ctrl+C in a terminal) and SIGHUP (the terminal went away). Left to their
// default action these end the process at once, and what closing writes
// (options, grid layouts) is lost.
//
// A signal handler may safely do next to nothing, so it only writes the
// signal's number into a pipe; a socket notifier on the other end emits
// requested() from the event loop, where the program closes its main window
// the usual way.
#include <QObject>
#include <memory>

class QSocketNotifier;

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the handlers. One object at a time: VekError for a second one,
  // or when the pipe cannot be made.
  explicit TerminationSignals(QObject *parent = nullptr);
  // Puts back the handlers there were before.
  ~TerminationSignals() override;

  // The signals handled.
  static const int kSignals[3];

 signals:
  void requested(int signalNumber);

 private:
  void readPipe();

  std::unique_ptr<QSocketNotifier> notifier_;
};
