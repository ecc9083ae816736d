#pragma once
// The label chooser "Etichette disponibili": the editions of one label,
// the latest (highest edition number) last and selected.
#include <QDialog>

#include "archives/FtpClient.h"

class QLabel;
class QListWidget;
class QPushButton;

class TfrmGetEtichetta : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmGetEtichetta(QWidget *parent = nullptr);

  // The edition to open for a registration number. With no local folder
  // (the program's use) the names come from the publisher's FTP server
  // (folder "/vek-archivi/etichette/", read time-out 120 s, hourglass while
  // listing); with a local folder, from the files there. Exactly one
  // edition is the answer at once; none gives "Etichetta non disponibile.";
  // more show this window modally and "OK" (or a double click) answers the
  // selected one. A failing connection or listing shows its error. Empty
  // when nothing was chosen.
  static QString ChooseLabel(const QString &number, const QString &localFolder,
                             const FtpSettings &ftp, QWidget *parent = nullptr);

  // Lists the names in the given order and selects the last one.
  void setEditions(const QStringList &names);
  // The selected name (empty when none).
  QString selectedName() const;

  QLabel *lbMessaggio;
  QListWidget *edFileList;
  QPushButton *btnOK;
  QPushButton *btnAnnulla;
};
