/*
 * Shows lines of text in a popup frame near the pointer and keeps the program's panels closing
 * together. Each panel enters a shared list on construction and leaves it on destruction, so
 * hideEvent can walk that list without meeting a deleted panel.
 */
#include "windows/widgets/MoaPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The panels of the program, so that closing one closes them all.
QList<MoaPanel *> &livePanels() {
  static QList<MoaPanel *> panels;
  return panels;
}

}  // namespace

MoaPanel::~MoaPanel() {
  livePanels().removeAll(this);
}

MoaPanel::MoaPanel(const QString &name, const QString &listName, QWidget *parent)
    : QFrame(parent, Qt::Popup) {
  livePanels() << this;
  setObjectName(name);
  setFrameShape(QFrame::Box);
  auto *caption = new QLabel(QStringLiteral("Tabella MoA"), this);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  close_ = new QToolButton(this);
  close_->setObjectName(name + QStringLiteral("Chiudi"));
  close_->setText(QStringLiteral("×"));
  close_->setAutoRaise(true);
  connect(close_, &QToolButton::clicked, this, &QWidget::hide);
  list_ = new QListWidget(this);
  list_->setObjectName(listName);
  list_->setSelectionMode(QAbstractItemView::NoSelection);

  auto *bar = new QHBoxLayout;
  bar->addWidget(caption, 1);
  bar->addWidget(close_);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addLayout(bar);
  layout->addWidget(list_, 1);
  resize(360, 130);
}

void MoaPanel::showTable(const QStringList &lines, int height, const QPoint &pointer) {
  list_->clear();
  list_->addItems(lines);
  resize(width(), height);
  // The bottom right corner lands on the pointer: at (400, 300) a 360 by 130 panel starts at (40,
  // 170). Negative coordinates become 0.
  const QPoint topLeft = pointer - QPoint(width(), height);
  move(std::max(0, topLeft.x()), std::max(0, topLeft.y()));
  show();
  list_->setFocus();
}

void MoaPanel::hideEvent(QHideEvent *event) {
  QFrame::hideEvent(event);
  // Hiding another panel re-enters this method for that panel. The visibility test ends the
  // recursion, since a panel being hidden no longer counts as visible.
  for (MoaPanel *other : livePanels())
    if (other != this && other->isVisible()) other->hide();
  emit closed();
}
