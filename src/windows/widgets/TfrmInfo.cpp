/*
 * Runs two modal dialogs, one showing an HTML body and one editing the text of a record's field.
 * TfrmInfo only stores its body and size when built and fills itself in showEvent through
 * writeDocument. TfrmEditaText loads its text in the constructor and then passes each change on to
 * the field. ShowHtmlInfo and ShowTextField keep the window on the stack and wait in exec until it
 * closes.
 */
#include "windows/widgets/TfrmInfo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <memory>

#include "Common/MemTable.h"
#include "Common/VEKUtils.h"
#include "windows/InfoWindowTexts.h"

TfrmInfo::TfrmInfo(const QString &body, int width, int height, const QString &caption,
                   QWidget *parent)
    : QDialog(parent), body_(body), width_(width), height_(height) {
  setObjectName(QStringLiteral("frmInfo"));
  setWindowTitle(IsBlank(caption) ? QStringLiteral("Informazioni") : caption);
  wbInfo = new QTextBrowser(this);
  wbInfo->setObjectName(QStringLiteral("wbInfo"));
  wbInfo->setOpenExternalLinks(true);
  btn = new QPushButton(QStringLiteral("Ok"), this);
  btn->setObjectName(QStringLiteral("btn"));
  btn->setDefault(true);
  connect(btn, &QPushButton::clicked, this, &QDialog::accept);
  // Enter and Esc both close the window.
  connect(new QShortcut(QKeySequence(Qt::Key_Return), this), &QShortcut::activated, this,
          &QDialog::accept);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btn);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(wbInfo, 1);
  layout->addLayout(buttons);
  resize(kDesignWidth, kDesignHeight);
}

// Width 800 with height 0 gives 800 by 480, the height coming from the constructor's resize. A
// standard exception while the document is built becomes false here, so it does not leave
// showEvent.
bool TfrmInfo::writeDocument() {
  resize(width_ > 0 ? width_ : width(), height_ > 0 ? height_ : height());
  btn->setText(QStringLiteral("Chiudi"));
  try {
    wbInfo->clear();
    wbInfo->setHtml(InfoHtmlDocument(body_));
    return true;
  } catch (const std::exception &) {
    return false;
  }
}

void TfrmInfo::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
  // An empty window is no information: close it rather than show it.
  if (!writeDocument()) QTimer::singleShot(0, this, &QDialog::reject);
}

void ShowHtmlInfo(const QString &body, int width, int height, const QString &caption) {
  TfrmInfo window(body, width, height, caption, QApplication::activeWindow());
  window.exec();
}

TfrmEditaText::TfrmEditaText(const QString &fieldName, MemTable &dataSource, const QString &caption,
                             bool readOnly, int height, int width, QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmEditaText"));
  setWindowTitle(caption);
  field_ = dataSource.fieldByName(fieldName);
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setPlainText(field_->asString());
  // Writing needs a current record and a table and field that both allow it; otherwise the memo
  // just displays.
  const bool editable = !readOnly && !dataSource.isReadOnly() && !field_->isReadOnly() &&
                        dataSource.currentRecord() >= 0;
  Memo->setReadOnly(!editable);
  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  if (editable) {
    // Connected after setPlainText, so loading the text does not put the table into editing; the
    // first change does. Closing the window neither posts nor cancels that edit.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
      MemTable *table = field_->dataSet();
      if (!table->isEditing()) table->edit();
      field_->setValue(Memo->toPlainText());
    });
  }
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOk);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Memo, 1);
  layout->addLayout(buttons);
  resize(width > 0 ? width : 480, height > 0 ? height : 320);
  Memo->setFocus();
}

// Height comes before width, the reverse of ShowHtmlInfo; both are int, so a swap compiles
// unnoticed.
void ShowTextField(const QString &fieldName, MemTable &dataSource, const QString &caption,
                   bool readOnly, int height, int width) {
  TfrmEditaText window(fieldName, dataSource, caption, readOnly, height, width,
                       QApplication::activeWindow());
  window.exec();
}
