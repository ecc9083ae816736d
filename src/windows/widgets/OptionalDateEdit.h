#pragma once
// A date box that can hold no date (the date edits of the filter panels):
// the empty state shows a blank text, Delete returns to it, and typing into
// an empty box starts from today.
#include <QDateEdit>

class OptionalDateEdit : public QDateEdit {
  Q_OBJECT
 public:
  explicit OptionalDateEdit(const QString &objectName, QWidget *parent = nullptr);

  // Null when the box holds no date.
  QDate value() const;
  void setValue(const QDate &date);
  void clearValue() { setValue(QDate()); }

 signals:
  // The user finished editing (Enter, or the box lost the focus after a
  // change, or a day was picked in the calendar).
  void valueEntered(const QDate &date);

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  QDate entered_;
};
