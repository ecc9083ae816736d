#include "windows/widgets/ConnectingWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "windows/InfoWindowTexts.h"

namespace {

QPointer<TfrmAttesa> &connectingInstance() {
  static QPointer<TfrmAttesa> instance;
  return instance;
}

QPointer<TfrmAttesaDialog> &waitInstance() {
  static QPointer<TfrmAttesaDialog> instance;
  return instance;
}

void centreOnScreen(QWidget *window) {
  window->adjustSize();
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
}

// The connection and the long operations block the event loop: paint the
// window now so that it is seen while they run.
void paintNow(QWidget *window) {
  window->show();
  window->raise();
  window->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

TfrmAttesa::TfrmAttesa(const QString &serverName)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmAttesa"));
  setWindowTitle(QStringLiteral("Attesa"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto *message = new QLabel(QStringLiteral("Connessione a VEK Server in corso..."), this);
  lbServer = new QLabel(ConnectingServerText(serverName), this);
  lbServer->setObjectName(QStringLiteral("lbServer"));
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->addWidget(message);
  layout->addWidget(lbServer);
  centreOnScreen(this);
}

TfrmAttesaDialog::TfrmAttesaDialog() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmAttesaDialog"));
  setAttribute(Qt::WA_DeleteOnClose);
  TitoloLbl = new QLabel(WaitTitleText(), this);
  TitoloLbl->setObjectName(QStringLiteral("TitoloLbl"));
  QFont bold = TitoloLbl->font();
  bold.setBold(true);
  TitoloLbl->setFont(bold);
  MotivoLbl = new QLabel(this);
  MotivoLbl->setObjectName(QStringLiteral("MotivoLbl"));
  Animazione = new QProgressBar(this);
  Animazione->setObjectName(QStringLiteral("Animazione"));
  Animazione->setTextVisible(false);
  Animazione->setRange(0, 0);  // running indicator
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->addWidget(TitoloLbl);
  layout->addWidget(MotivoLbl);
  layout->addWidget(Animazione);
  setMinimumWidth(320);
}

void TfrmAttesaDialog::SetTexts(const QString &caption, const QString &reason) {
  TitoloLbl->setText(WaitTitleText());
  setWindowTitle(WaitCaptionText(caption));
  MotivoLbl->setText(WaitReasonText(caption, reason));
}

void ShowConnectingWindow(bool show, const QString &serverName) {
  QPointer<TfrmAttesa> &instance = connectingInstance();
  if (!show) {
    delete instance.data();
    return;
  }
  if (!instance) instance = new TfrmAttesa(serverName);
  instance->lbServer->setText(ConnectingServerText(serverName));
  paintNow(instance);
}

TfrmAttesa *ConnectingWindow() {
  return connectingInstance().data();
}

void ShowWait(const QString &caption, const QString &reason) {
  QPointer<TfrmAttesaDialog> &instance = waitInstance();
  if (!instance) instance = new TfrmAttesaDialog;
  instance->SetTexts(caption, reason);
  centreOnScreen(instance);
  paintNow(instance);
}

void HideWait() {
  delete waitInstance().data();
}

TfrmAttesaDialog *WaitDialog() {
  return waitInstance().data();
}
