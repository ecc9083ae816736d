#pragma once
// The login dialog "Connetti a VEK Server": the user chooses the server type
// and names the server; OK stores both in the settings.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDM;

class TfrmLogin : public QDialog {
  Q_OBJECT
 public:
  // The dialog shows the given settings; with a blank server name the type
  // change handler proposes one at once.
  TfrmLogin(int tipoServer, const QString &nomeServer, QWidget *parent = nullptr);

  // Type change: "Personalizzato" proposes the placeholder
  // "nomeserver\RODAVU"; "VEK Server locale" this computer's name followed
  // by "\RODAVU". It overwrites what was typed.
  void cbTipoServerChange();

  int TipoServer() const;
  // The name as typed (not trimmed).
  QString NomeServer() const;

  QComboBox *cbTipoServer = nullptr;
  QLineEdit *edNomeServer = nullptr;
  QPushButton *btnOK = nullptr;
  QPushButton *btnAnnulla = nullptr;
};

// Shows the dialog modally over the data module's settings; on OK stores
// TipoServer and NomeServer (in memory and under [Server]; a failed write
// is ignored) and returns true; "Annulla" changes nothing and returns false.
bool ShowLoginDialog(TDM &dm);
