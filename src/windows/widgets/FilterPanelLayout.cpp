#include "windows/widgets/FilterPanelLayout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>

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
