#include "windows/widgets/FilterPanelLayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>

QCheckBox *NamedCheckBox(const QString &name, const QString &caption) {
  return Named<QCheckBox>(name, caption);
}

QLineEdit *NamedLineEdit(const QString &name) {
  return Named<QLineEdit>(name);
}

QWidget *Scrolled(QWidget *content, const QString &name) {
  auto *area = new QScrollArea;
  area->setObjectName(name);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(content);
  return area;
}

QWidget *Row(std::initializer_list<QWidget *> widgets) {
  auto *box = new QWidget;
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget *w : widgets) layout->addWidget(w);
  layout->addStretch();
  return box;
}

QWidget *IntervalDaysBox(const QString &name, QLineEdit *from, QLineEdit *to) {
  auto *box = Named<QWidget>(name);
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Intervallo di sicurezza da ")));
  layout->addWidget(from);
  layout->addWidget(new QLabel(QStringLiteral("gg a")));
  layout->addWidget(to);
  layout->addWidget(new QLabel(QStringLiteral("gg")));
  layout->addStretch();
  for (QLineEdit *days : {from, to}) days->setMaximumWidth(50);
  return box;
}

QComboBox *ExpiryKindCombo(const QString &name) {
  auto *combo = Named<QComboBox>(name);
  combo->addItems({QStringLiteral("Revoca autorizzazioni"), QStringLiteral("Scadenza commercio"),
                   QStringLiteral("Scadenza utilizzo")});
  return combo;
}

QAction *AddEllipsisButton(QLineEdit *edit, const QString &actionName, const QString &toolTip) {
  auto *ellipsis = new QAction(QStringLiteral("..."), edit);
  ellipsis->setObjectName(actionName);
  ellipsis->setToolTip(toolTip);
  ellipsis->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
  edit->addAction(ellipsis, QLineEdit::TrailingPosition);
  return ellipsis;
}
