#pragma once
// Windows shown while the program is busy: the connecting window and the
// wait dialog of long operations. Each exists at most once.
#include <QDialog>

class QLabel;
class QProgressBar;

// "Attesa": shown while the connection blocks, always on top.
class TfrmAttesa : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAttesa(const QString &serverName);
  QLabel *lbServer = nullptr;
};

// Borderless wait dialog with a title, a reason and a running indicator.
class TfrmAttesaDialog : public QDialog {
  Q_OBJECT
 public:
  TfrmAttesaDialog();
  void SetTexts(const QString &caption, const QString &reason);
  QLabel *TitoloLbl = nullptr;
  QLabel *MotivoLbl = nullptr;
  QProgressBar *Animazione = nullptr;
};

// true creates and shows the connecting window (not modal, painted at once)
// with "Server: " and the server name; false frees it if it exists.
void ShowConnectingWindow(bool show, const QString &serverName = QString());
// The window while it exists, else null.
TfrmAttesa *ConnectingWindow();

// Creates the wait dialog if needed and shows the texts (see WaitCaptionText
// and WaitReasonText); HideWait frees it.
void ShowWait(const QString &caption, const QString &reason);
void HideWait();
// The dialog while it exists, else null.
TfrmAttesaDialog *WaitDialog();
