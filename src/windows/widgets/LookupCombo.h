#pragma once
// The lookup combo of the filter panels: it lists one column of a memory
// table (a shared lookup of the data module) and keeps the key column of
// the chosen row as its edit value. The edit value survives a reload of the
// list that does not (yet) hold it, so a choice is not lost while the list
// is empty; Delete clears it.
//
// A table that reloads row by row announces many resets; the list is then
// rebuilt once, when control returns to the event loop (or earlier, when
// the combo is asked for its text or opened).
//
// With typing allowed the text can be typed, with completion on the list;
// leaving the box or Enter chooses the row whose text equals what was typed
// (without regard to case), or no row.
#include <QComboBox>
#include <functional>

class MemTable;
class QStandardItemModel;

class LookupCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit LookupCombo(const QString &objectName, QWidget *parent = nullptr);

  // Lists listField of the table's records and follows its reloads.
  void setListSource(MemTable *table, const QString &keyField, const QString &listField);
  void setTypingAllowed(bool allowed);

  // The key of the chosen row (empty when none).
  QString editValue() const { return editValue_; }
  // The text shown for the chosen row (empty when none).
  QString displayText() const;
  // Chooses the row with that key (the key is kept also when the list does
  // not hold it); an empty key clears the choice.
  void setEditValue(const QString &key);
  void clearValue() { setEditValue(QString()); }
  // Chooses the row whose text is the one typed (or none), as leaving the
  // box does; a filter that is applied without leaving the box (a toolbar
  // button, a shortcut) reads what the user sees.
  void takeTypedText();

  // Runs before the list opens; false keeps it closed (the handler has told
  // the user why).
  std::function<bool()> beforePopup;

  void showPopup() override;

 signals:
  void editValueChanged(const QString &key);
  // Enter was pressed (after a typed text was taken over).
  void returnPressed();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusOutEvent(QFocusEvent *event) override;

 private:
  void scheduleReload();
  void reloadIfPending();
  void reload();
  void showEditValue();

  MemTable *table_ = nullptr;
  QString keyField_;
  QString listField_;
  QString editValue_;
  QStandardItemModel *items_;
  bool reloadPending_ = false;
};
