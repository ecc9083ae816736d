/*
 * Gives radio buttons a single index by using each one's position as its id in a QButtonGroup. A
 * check, by click or by setItemIndex, reaches listeners through idToggled.
 */
#include "windows/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

RadioGroup::RadioGroup(const QString &objectName, const QString &caption, const QStringList &items,
                       QWidget *parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  setObjectName(objectName);
  auto *layout = new QVBoxLayout(this);
  for (int i = 0; i < items.size(); ++i) {
    auto *button = new QRadioButton(items[i], this);
    button->setObjectName(objectName + QString::number(i));
    buttons_->addButton(button, i);
    layout->addWidget(button);
  }
  connect(buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    // Going from 0 to 2 toggles twice, 0 off and 2 on; only the second is passed on.
    if (checked) emit itemIndexChanged(id);
  });
}

int RadioGroup::itemIndex() const {
  return buttons_->checkedId();
}

int RadioGroup::count() const {
  return int(buttons_->buttons().size());
}

void RadioGroup::setItemIndex(int index) {
  if (index == itemIndex()) return;
  if (QAbstractButton *button = buttons_->button(index)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so the rule is lifted
  // meanwhile. The handler ignores the uncheck, hence the explicit signal below.
  buttons_->setExclusive(false);
  if (QAbstractButton *checked = buttons_->checkedButton()) checked->setChecked(false);
  buttons_->setExclusive(true);
  emit itemIndexChanged(-1);
}
