#include "archives/widgets/TfrmGetEtichetta.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/VekError.h"
#include "archives/ArchiveFolders.h"
#include "archives/LabelDocuments.h"
#include "archives/widgets/OffUiThread.h"
#include "windows/MessageSeam.h"

namespace {

const int kListingTimeoutMs = 120000;

// The names of the label folder on the publisher's server.
QStringList serverNames(const FtpSettings &settings) {
  FtpSettings withTimeout = settings;
  withTimeout.readTimeoutMs = kListingTimeoutMs;
  QStringList names;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    RunOffUiThread(
        [&] {
          FtpClient ftp(withTimeout);
          ftp.connect();
          names = ftp.listNames(RemoteLabelsFolder());
          ftp.disconnect();
        },
        QEventLoop::ExcludeUserInputEvents);
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  return names;
}

}  // namespace

TfrmGetEtichetta::TfrmGetEtichetta(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmGetEtichetta"));
  setWindowTitle(QStringLiteral("Etichette disponibili"));
  lbMessaggio = new QLabel(
      QStringLiteral("Specificare l'etichetta da visualizzare. \r\nLa più recente ha il numero "
                     "tra parentesi più alto."),
      this);
  lbMessaggio->setObjectName(QStringLiteral("lbMessaggio"));
  edFileList = new QListWidget(this);
  edFileList->setObjectName(QStringLiteral("edFileList"));
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
  btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(edFileList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAnnulla);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lbMessaggio);
  layout->addWidget(edFileList);
  layout->addLayout(buttons);
  resize(380, 300);
}

void TfrmGetEtichetta::setEditions(const QStringList &names) {
  edFileList->clear();
  edFileList->addItems(names);
  if (!names.isEmpty()) edFileList->setCurrentRow(int(names.size()) - 1);
}

QString TfrmGetEtichetta::selectedName() const {
  const QListWidgetItem *item = edFileList->currentItem();
  return item ? item->text() : QString();
}

QString TfrmGetEtichetta::ChooseLabel(const QString &number, const QString &localFolder,
                                      const FtpSettings &ftp, QWidget *parent) {
  QStringList names;
  if (localFolder.isEmpty()) {
    try {
      names = serverNames(ftp);
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
      return QString();
    }
  } else {
    names = QDir(localFolder).entryList(QDir::Files);
  }
  const QStringList editions = LabelEditions(names, number);
  if (editions.isEmpty()) {
    MsgAttenzione(LabelNotAvailableText());
    return QString();
  }
  if (editions.size() == 1) return editions.first();
  TfrmGetEtichetta chooser(parent);
  chooser.setEditions(editions);
  return chooser.exec() == QDialog::Accepted ? chooser.selectedName() : QString();
}
