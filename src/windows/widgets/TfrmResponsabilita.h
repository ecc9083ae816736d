#pragma once
// The notice "AVVISO" that the user accepts before the first connection.
#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

class TfrmResponsabilita : public QDialog {
  Q_OBJECT
 public:
  // Reads the notice text from the archive (the first TESTO of INFORMAZIONI
  // with AVVISO = 1).
  using NoticeReader = std::function<QString()>;

  explicit TfrmResponsabilita(NoticeReader readNotice, QWidget *parent = nullptr);

  // Reads the text, sizes the window to it and shows it modally; true when
  // "Accetto" was pressed, false for "Rifiuto" or closing.
  bool ShowNotice();
  // Puts the text in the memo and sizes the window (the part of ShowNotice
  // before the window shows).
  void PrepareNotice(const QString &text);

  QPlainTextEdit *cxMemo = nullptr;
  QPushButton *btnAccetto = nullptr;
  QPushButton *btnRifiuto = nullptr;

 private:
  NoticeReader readNotice_;
};
