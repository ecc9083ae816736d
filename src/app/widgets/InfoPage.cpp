#include "app/widgets/InfoPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "app/FrameTexts.h"
#include "app/ServicePages.h"
#include "data/TDM.h"
#include "windows/MessageSeam.h"

namespace {

QPlainTextEdit *memo(const char *name, QWidget *parent) {
  auto *edit = new QPlainTextEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  return edit;
}

// A titled panel holding one memo.
QWidget *panel(const char *name, const QString &title, QPlainTextEdit *edit, QWidget *parent) {
  auto *box = new QWidget(parent);
  box->setObjectName(QString::fromLatin1(name));
  auto *layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(title, box));
  edit->setParent(box);
  layout->addWidget(edit);
  return box;
}

}  // namespace

InfoPage::InfoPage(TDM &dm, QWidget *parent) : QWidget(parent), dm_(dm) {
  setObjectName(QStringLiteral("pnInfo"));
  lbInfoData = new QLabel(this);
  lbInfoData->setObjectName(QStringLiteral("lbInfoData"));
  InfoNorm = memo("InfoNorm", this);
  InfoLegenda = memo("InfoLegenda", this);
  InfoCondUso = memo("InfoCondUso", this);
  InfoAgrBio = memo("InfoAgrBio", this);

  auto *date = new QHBoxLayout;
  date->addWidget(new QLabel(QStringLiteral("Data aggiornamento archivio:"), this));
  date->addWidget(lbInfoData);
  date->addStretch();
  // The public register file the archive was last updated from, when any.
  pnInfoRegistro = new QWidget(this);
  pnInfoRegistro->setObjectName(QStringLiteral("pnInfoRegistro"));
  lbInfoRegistro = new QLabel(pnInfoRegistro);
  lbInfoRegistro->setObjectName(QStringLiteral("lbInfoRegistro"));
  auto *registerLine = new QHBoxLayout(pnInfoRegistro);
  registerLine->setContentsMargins(0, 0, 0, 0);
  registerLine->addWidget(
      new QLabel(QStringLiteral("Aggiornato dal registro pubblico:"), pnInfoRegistro));
  registerLine->addWidget(lbInfoRegistro);
  registerLine->addStretch();
  pnInfoRegistro->hide();
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(date);
  layout->addWidget(pnInfoRegistro);
  layout->addWidget(
      panel("pnNormativa", QStringLiteral("Normativa di riferimento:"), InfoNorm, this), 1);
  pnLegenda = panel("pnLegenda", QStringLiteral("Legenda:"), InfoLegenda, this);
  pnCondUso = panel("pnCondUso", QStringLiteral("Condizioni d'uso:"), InfoCondUso, this);
  pnAgrBio = panel("pnAgrBio", QStringLiteral("Agricoltura Biologica"), InfoAgrBio, this);
  layout->addWidget(pnLegenda);
  layout->addWidget(pnCondUso);
  layout->addWidget(pnAgrBio);
}

void InfoPage::tsInfoShow() {
  SqlQuery &info = dm_.Lookup(QStringLiteral("Info"));
  InfoTexts texts;
  try {
    info.close();
    info.open();
    texts = ReadInfoTexts(info);
  } catch (const std::exception &error) {
    info.close();
    MsgErrore(ErrorText(error));
    return;
  }
  info.close();
  lbInfoData->setText(texts.date.isValid() ? DateText(texts.date) : QString());
  InfoNorm->setPlainText(texts.normativa);
  InfoLegenda->setPlainText(texts.legenda);
  InfoCondUso->setPlainText(texts.condizioniUso);
  InfoAgrBio->setPlainText(texts.agricolturaBiologica);
  lbInfoRegistro->setText(RegisterFileText(texts));
  pnInfoRegistro->setVisible(!lbInfoRegistro->text().isEmpty());
}

void InfoPage::resizePanels(int windowHeight) {
  const int height = InfoPanelHeight(windowHeight);
  for (QWidget *lower : {pnCondUso, pnAgrBio, pnLegenda}) lower->setFixedHeight(height);
}

void InfoPage::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (!watchedWindow_) {
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
  }
  resizePanels(watchedWindow_->height());
  tsInfoShow();
}

bool InfoPage::eventFilter(QObject *watched, QEvent *event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Resize)
    resizePanels(watchedWindow_->height());
  return QWidget::eventFilter(watched, event);
}
