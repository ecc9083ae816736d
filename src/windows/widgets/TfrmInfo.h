#pragma once
// The HTML information window ("Informazioni") and the long-text window.
#include <QDialog>

class Field;
class MemTable;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;

class TfrmInfo : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDesignWidth = 640;
  static constexpr int kDesignHeight = 480;

  // Width and height of 0 or less keep the design size; a blank caption
  // keeps "Informazioni".
  TfrmInfo(const QString &body, int width, int height, const QString &caption,
           QWidget *parent = nullptr);

  QTextBrowser *wbInfo = nullptr;
  QPushButton *btn = nullptr;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  // Sizes the window and writes the document; false when writing failed.
  bool writeDocument();

  QString body_;
  int width_;
  int height_;
};

// Shows the body text in the information window, modally; the window is
// freed when it closes.
void ShowHtmlInfo(const QString &body, int width = 0, int height = 0,
                  const QString &caption = QString());

// A modal window with a memo bound to one field of the current record of
// the data source: read-only when asked or when the table is; otherwise
// typing goes straight into the field.
class TfrmEditaText : public QDialog {
  Q_OBJECT
 public:
  TfrmEditaText(const QString &fieldName, MemTable &dataSource, const QString &caption,
                bool readOnly, int height, int width, QWidget *parent = nullptr);
  QPlainTextEdit *Memo = nullptr;
  QPushButton *btnOk = nullptr;

 private:
  Field *field_ = nullptr;
};

void ShowTextField(const QString &fieldName, MemTable &dataSource, const QString &caption,
                   bool readOnly, int height, int width);
