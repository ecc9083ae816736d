/*
 * Mirrors two columns of a memory table as combo rows, text for display and trimmed key as user
 * data, while the edit value is held apart from the selection. Table resets only mark a reload as
 * pending; a zero timer, or the first method that needs current rows, carries it out. User
 * choices, typed text and clearing pass through setEditValue, which reselects the row and signals
 * a changed key.
 */
#include "windows/widgets/LookupCombo.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>

#include "Common/MemTable.h"

LookupCombo::LookupCombo(const QString &objectName, QWidget *parent)
    : QComboBox(parent), items_(new QStandardItemModel(this)) {
  setObjectName(objectName);
  setModel(items_);
  setInsertPolicy(QComboBox::NoInsert);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(12);
  connect(this, &QComboBox::activated, this,
          [this](int index) { setEditValue(itemData(index).toString()); });
}

void LookupCombo::setListSource(MemTable *table, const QString &keyField,
                                const QString &listField) {
  if (table_) disconnect(table_, nullptr, this, nullptr);
  table_ = table;
  keyField_ = keyField;
  listField_ = listField;
  if (table_) connect(table_, &MemTable::dataReset, this, &LookupCombo::scheduleReload);
  reload();
}

void LookupCombo::setTypingAllowed(bool allowed) {
  setEditable(allowed);
  if (!allowed) return;
  // The completer exists only while the combo is editable, so these calls must follow
  // setEditable(true).
  completer()->setCaseSensitivity(Qt::CaseInsensitive);
  completer()->setCompletionMode(QCompleter::PopupCompletion);
  completer()->setFilterMode(Qt::MatchStartsWith);
  showEditValue();
}

QString LookupCombo::displayText() const {
  const_cast<LookupCombo *>(this)->reloadIfPending();
  return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

void LookupCombo::scheduleReload() {
  if (reloadPending_) return;
  reloadPending_ = true;
  QTimer::singleShot(0, this, &LookupCombo::reloadIfPending);
}

void LookupCombo::reloadIfPending() {
  if (reloadPending_) reload();
}

void LookupCombo::reload() {
  reloadPending_ = false;
  // Refilling the model moves the current index; the blocker keeps the combo from announcing that
  // as a change.
  const QSignalBlocker blocker(this);
  items_->clear();
  if (table_ && table_->isOpen()) {
    const int key = table_->fieldIndex(keyField_);
    const int list = table_->fieldIndex(listField_);
    QList<QStandardItem *> rows;
    // If either column is missing its index is negative, so the loop adds no rows and the list
    // stays empty.
    for (int r = 0; key >= 0 && list >= 0 && r < table_->recordCount(); ++r) {
      auto *item = new QStandardItem(table_->recordValue(r, list).toString());
      item->setData(table_->recordValue(r, key).toString().trimmed(), Qt::UserRole);
      rows << item;
    }
    // One insertion for the whole list.
    if (!rows.isEmpty()) items_->appendColumn(rows);
  }
  showEditValue();
}

void LookupCombo::showEditValue() {
  const QSignalBlocker blocker(this);
  // Both sides are trimmed: an edit value of "A1 " finds the row stored as "A1". A key without a
  // row selects nothing, but editValue_ keeps it.
  setCurrentIndex(editValue_.trimmed().isEmpty() ? -1 : findData(editValue_.trimmed()));
  if (isEditable() && currentIndex() < 0) lineEdit()->clear();
}

void LookupCombo::setEditValue(const QString &key) {
  reloadIfPending();
  const bool changed = key != editValue_;
  editValue_ = key;
  showEditValue();
  if (changed) emit editValueChanged(editValue_);
}

void LookupCombo::takeTypedText() {
  if (!isEditable()) return;
  reloadIfPending();
  const QString typed = lineEdit()->text().trimmed();
  // Unchanged text must not touch the edit value. With a key whose row is not loaded, both texts
  // are empty, and going on would clear that key.
  if (typed == displayText().trimmed()) return;
  // The row whose text is the typed one, blanks around either aside (a name
  // may end in a blank the user cannot see).
  int index = -1;
  // Typing "rossi" picks the row "Rossi "; the first match wins. Empty or unmatched text leaves
  // index at -1, which clears the edit value.
  for (int i = 0; !typed.isEmpty() && i < count() && index < 0; ++i)
    if (itemText(i).trimmed().compare(typed, Qt::CaseInsensitive) == 0) index = i;
  setEditValue(index < 0 ? QString() : itemData(index).toString());
}

void LookupCombo::showPopup() {
  // The handler comes before the reload, so rows it changes by reopening the table are picked up
  // before the list opens.
  if (beforePopup && !beforePopup()) return;
  reloadIfPending();
  QComboBox::showPopup();
}

void LookupCombo::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
    case Qt::Key_Delete:
      // In an editable combo Delete has to edit the text, so it clears the value only when typing
      // is off.
      if (!isEditable()) {
        clearValue();
        event->accept();
        return;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      takeTypedText();
      event->accept();
      emit returnPressed();
      return;
    default:
      break;
  }
  QComboBox::keyPressEvent(event);
}

void LookupCombo::focusOutEvent(QFocusEvent *event) {
  takeTypedText();
  QComboBox::focusOutEvent(event);
}
