#pragma once
// A combo box over a memory table: it lists one column and keeps the key
// column of the chosen row as its edit value. The edit value stays when the
// list does not (yet) hold it, so a stored choice is not lost while the
// list is empty; the Delete key clears it.
#include <QComboBox>

class MemTable;

class LookupComboBox : public QComboBox {
  Q_OBJECT
 public:
  LookupComboBox(const QString &objectName, QWidget *parent = nullptr);

  // Lists listField of the table's records and follows its reloads.
  void setListSource(MemTable *table, const QString &keyField, const QString &listField);

  QString editValue() const { return editValue_; }
  // Selects the row with that key (none when the list does not hold it).
  void setEditValue(const QString &key);
  void clearValue() { setEditValue(QString()); }

 signals:
  void editValueChanged(const QString &key);

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  void reload();
  void showEditValue();

  MemTable *table_ = nullptr;
  QString keyField_;
  QString listField_;
  QString editValue_;
  bool reloading_ = false;
};
