#pragma once
// Base of the modal selection dialogs: a caption area with "OK" (default)
// and "Annulla", centred on the screen. Enter in an edit box moves the
// focus to the next control instead of closing the dialog.
#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

class TfrmModale : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmModale(QWidget *owner = nullptr);

  QLabel *lbTitolo = nullptr;
  QPushButton *btnOk = nullptr;
  QPushButton *btnAnnulla = nullptr;

  // The owner of a new modal dialog: the active window when it is visible,
  // enabled and not minimised, otherwise the application's main window.
  static QWidget *DefaultOwner();

 protected:
  // The area below the caption, for the dialog's own controls.
  QVBoxLayout *body() const { return body_; }
  void keyPressEvent(QKeyEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  QVBoxLayout *body_ = nullptr;
};
