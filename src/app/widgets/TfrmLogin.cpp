#include "app/widgets/TfrmLogin.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "data/ConnectionRule.h"
#include "data/TDM.h"

TfrmLogin::TfrmLogin(int tipoServer, const QString &nomeServer, QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowTitle(QStringLiteral("Connetti a VEK Server"));
  setModal(true);

  auto *heading = new QLabel(QStringLiteral("Connessione VEK Server"), this);
  QFont headingFont = heading->font();
  headingFont.setBold(true);
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
  heading->setFont(headingFont);

  cbTipoServer = new QComboBox(this);
  cbTipoServer->setObjectName(QStringLiteral("cbTipoServer"));
  cbTipoServer->addItems({QStringLiteral("VEK Server locale"), QStringLiteral("Personalizzato")});
  cbTipoServer->setCurrentIndex(tipoServer == 1 ? 1 : 0);
  edNomeServer = new QLineEdit(nomeServer, this);
  edNomeServer->setObjectName(QStringLiteral("edNomeServer"));
  edNomeServer->setMinimumWidth(260);

  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
  btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Tipo Server"), cbTipoServer);
  form->addRow(QStringLiteral("Nome del VEK Server"), edNomeServer);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAnnulla);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addLayout(form);
  layout->addLayout(buttons);

  // The dialog connects to what it shows: "VEK Server locale" beside the
  // name of another server (a saved server that failed, or a type the
  // settings file garbled) would show one server and connect to another, so
  // the local type comes with the local name.
  const bool localType = cbTipoServer->currentIndex() == 0;
  if (IsBlank(nomeServer) ||
      (localType && !ConnectionRule::isLocalInstance(nomeServer.trimmed(), ComputerName())))
    cbTipoServerChange();
  connect(cbTipoServer, &QComboBox::currentIndexChanged, this, &TfrmLogin::cbTipoServerChange);
  // Picking the shown type again also proposes its name.
  connect(cbTipoServer, &QComboBox::activated, this, &TfrmLogin::cbTipoServerChange);

  adjustSize();
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TfrmLogin::cbTipoServerChange() {
  if (cbTipoServer->currentIndex() != 0)
    edNomeServer->setText(QStringLiteral("nomeserver\\RODAVU"));
  else
    edNomeServer->setText(ComputerName() + QStringLiteral("\\RODAVU"));
}

int TfrmLogin::TipoServer() const {
  return cbTipoServer->currentIndex();
}

QString TfrmLogin::NomeServer() const {
  return edNomeServer->text();
}

bool ShowLoginDialog(TDM &dm) {
  TfrmLogin dialog(dm.TipoServer, dm.NomeServer);
  if (dialog.exec() != QDialog::Accepted) return false;
  // A settings file that cannot be written keeps the values for this run.
  dm.SaveServerSettings(dialog.TipoServer(), dialog.NomeServer());
  return true;
}
