#pragma once
// The archive update window "Aggiornamento archivi da ...": one row per
// archive (catalogues, regional production rules, labels) with a progress
// bar and a status text, and "Interrompi".
//
// The transfer runs on a thread of its own (ArchiveUpdate) while this
// window, on the window thread, follows it and stays responsive: the
// progress and "Interrompi" work also during a long file, and
// "Interrompi" stops the file in progress too.
#include <QWidget>
#include <functional>

#include "archives/ArchiveUpdate.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmAggArchivi : public QWidget {
  Q_OBJECT
 public:
  // pathArchivi: the archive folder of the options.
  TfrmAggArchivi(FtpSettings settings, const QString &pathArchivi, QWidget *parent = nullptr);
  ~TfrmAggArchivi() override;

  // Shows the window (not modal), runs the update with the hourglass,
  // shows the outcome ("Aggiornamento completato.", the warning of an
  // interruption or the error) and closes the window.
  ArchiveUpdateResult execute();
  // The start from the options page: creates the window, runs the update
  // and frees the window, whatever the outcome.
  static ArchiveUpdateResult Run(FtpSettings settings, const QString &pathArchivi,
                                 QWidget *parent = nullptr);

  bool isRunning() const { return running_; }

  QProgressBar *pbCataloghi;
  QProgressBar *pbDisciplinari;
  QProgressBar *pbEtichette;
  QLabel *lbStatoCat;
  QLabel *lbStatoDisc;
  QLabel *lbStatoEtic;
  QPushButton *btnInterrompi;

  // Called on the transfer's thread at every step of the update (before
  // each file, and as each piece of a file arrives), before the update
  // looks at the interrupt flag. Tests press "Interrompi" from here at a
  // set point (with a blocking call into the window's thread).
  std::function<void(const ArchiveUpdateStep &step)> stepHook;

 protected:
  // While the update runs the close box works as "Interrompi".
  void closeEvent(QCloseEvent *event) override;

 private:
  class Observer;
  void Interrompi();
  QProgressBar *bar(int archive) const;
  QLabel *status(int archive) const;

  ArchiveUpdate update_;
  bool running_ = false;
};
