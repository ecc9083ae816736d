#include "app/widgets/LookupComboBox.h"

#include <QKeyEvent>

#include "Common/MemTable.h"

LookupComboBox::LookupComboBox(const QString &objectName, QWidget *parent) : QComboBox(parent) {
  setObjectName(objectName);
  connect(this, &QComboBox::activated, this,
          [this](int index) { setEditValue(itemData(index).toString()); });
}

void LookupComboBox::setListSource(MemTable *table, const QString &keyField,
                                   const QString &listField) {
  if (table_) disconnect(table_, nullptr, this, nullptr);
  table_ = table;
  keyField_ = keyField;
  listField_ = listField;
  if (table_) connect(table_, &MemTable::dataReset, this, &LookupComboBox::reload);
  reload();
}

void LookupComboBox::reload() {
  reloading_ = true;
  clear();
  if (table_ && table_->isOpen()) {
    const int key = table_->fieldIndex(keyField_);
    const int list = table_->fieldIndex(listField_);
    for (int r = 0; key >= 0 && list >= 0 && r < table_->recordCount(); ++r)
      addItem(table_->recordValue(r, list).toString(),
              table_->recordValue(r, key).toString().trimmed());
  }
  reloading_ = false;
  showEditValue();
}

void LookupComboBox::showEditValue() {
  setCurrentIndex(editValue_.isEmpty() ? -1 : findData(editValue_.trimmed()));
}

void LookupComboBox::setEditValue(const QString &key) {
  const bool changed = key != editValue_;
  editValue_ = key;
  showEditValue();
  if (changed) emit editValueChanged(editValue_);
}

void LookupComboBox::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Delete) {
    clearValue();
    event->accept();
    return;
  }
  QComboBox::keyPressEvent(event);
}
