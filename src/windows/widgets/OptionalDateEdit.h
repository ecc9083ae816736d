#pragma once
// A date box that can hold no date (the date boxes of the filter panels):
// the date is typed as dd/MM/yyyy (d/M/yyyy and ddMMyyyy are taken too) or
// picked in the calendar of its button. A date that does not exist
// (29/02/2025) or a text that is not a date is refused with a message and
// leaves the box empty: it is never replaced by another date. Delete
// empties the box.
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;

class OptionalDateEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit OptionalDateEdit(const QString &objectName, QWidget *parent = nullptr);

  // Null when the box holds no date.
  QDate value() const;
  // Sets the date as the program's choice (no entry follows).
  void setValue(const QDate &date);
  void clearValue() { setValue(QDate()); }
  // Puts the date into the box as if typed: Enter or leaving the box then
  // enters it.
  void setDate(const QDate &date);

  // The text of a date as the box reads it: the date, or null for an empty
  // text; a refused text gives the message to show.
  static QDate ParseDateText(const QString &text, QString *refusal = nullptr);

 signals:
  // The user finished entering a date that differs from the last one
  // entered (Enter, leaving the box, or a day picked in the calendar).
  void valueEntered(const QDate &date);

 protected:
  void keyPressEvent(QKeyEvent *event) override;

 private:
  void finishEntry();
  void showCalendar();
  void entered();

  QDate entered_;
  QFrame *popup_ = nullptr;
  QCalendarWidget *calendar_ = nullptr;
};
