#pragma once
// A titled group of radio buttons with one item index, like the option
// groups of the options page ("rg..." controls).
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString &objectName, const QString &caption, const QStringList &items,
             QWidget *parent = nullptr);

  // The checked item (0-based), -1 when none.
  int itemIndex() const;
  // Checks an item; an index outside the items clears the group. Emits
  // itemIndexChanged when the index changes.
  void setItemIndex(int index);
  int count() const;

 signals:
  void itemIndexChanged(int index);

 private:
  QButtonGroup *buttons_;
};
