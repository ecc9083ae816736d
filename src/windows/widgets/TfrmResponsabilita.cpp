/*
 * Shows a notice and reports whether the user accepted it. ShowNotice calls the reader given at
 * construction, hands the text to PrepareNotice for filling, sizing and placing, then waits in
 * exec. Pressing btnAccetto gives true, while btnRifiuto, Esc and closing the window all end as
 * rejected.
 */
#include "windows/widgets/TfrmResponsabilita.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "windows/InfoWindowTexts.h"

TfrmResponsabilita::TfrmResponsabilita(NoticeReader readNotice, QWidget *parent)
    : QDialog(parent), readNotice_(std::move(readNotice)) {
  setObjectName(QStringLiteral("frmResponsabilita"));
  setWindowTitle(QStringLiteral("AVVISO"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  cxMemo = new QPlainTextEdit(this);
  cxMemo->setObjectName(QStringLiteral("cxMemo"));
  cxMemo->setReadOnly(true);
  cxMemo->setFrameShape(QFrame::NoFrame);
  btnAccetto = new QPushButton(QStringLiteral("Accetto"), this);
  btnAccetto->setObjectName(QStringLiteral("btnAccetto"));
  btnAccetto->setDefault(true);
  btnRifiuto = new QPushButton(QStringLiteral("Rifiuto"), this);
  btnRifiuto->setObjectName(QStringLiteral("btnRifiuto"));
  connect(btnAccetto, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnRifiuto, &QPushButton::clicked, this, &QDialog::reject);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnAccetto);
  buttons->addWidget(btnRifiuto);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 4);
  layout->setSpacing(4);
  layout->addWidget(cxMemo, 1);
  layout->addLayout(buttons);
  resize(640, 400);
}

void TfrmResponsabilita::PrepareNotice(const QString &text) {
  cxMemo->setPlainText(text);
  // The window is as tall as the text: 15 pixels a line plus the button bar.
  resize(width(), NoticeClientHeight(text));
  // Runs after the resize because rect must already have the final height. A 640 by 400 window on
  // a 1920 by 1040 area goes to 640, 320.
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  btnAccetto->setFocus();
}

bool TfrmResponsabilita::ShowNotice() {
  // Calling an empty std::function throws, so without a reader the notice is blank.
  PrepareNotice(readNotice_ ? readNotice_() : QString());
  return exec() == QDialog::Accepted;
}
