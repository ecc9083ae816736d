#pragma once
// A date-and-time box that can hold no value (edDataInizioPrev): a blank
// text stands for none, Delete returns to it, typing into an empty box
// starts from now; a click into a part of the date selects it, and a date
// and time is typed over it with or without its separators ("12/04/2027
// 07:30" or "120420270730"); beside it "Oggi" sets the current date and
// time and "Cancella" clears it.
#include <QDateTime>
#include <QDateTimeEdit>
#include <QWidget>

class QToolButton;

class OptionalDateTimeEdit : public QDateTimeEdit {
  Q_OBJECT
 public:
  explicit OptionalDateTimeEdit(const QString &objectName, QWidget *parent = nullptr);

  // Null when the box holds no value.
  QDateTime value() const;
  void setValue(const QDateTime &moment);
  void clearValue() { setValue(QDateTime()); }

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool advancedByDigit_ = false;
};

// The box with its two buttons, btnOggi<name> and btnCancella<name>.
QWidget *DateTimeBoxWithButtons(OptionalDateTimeEdit *box);
