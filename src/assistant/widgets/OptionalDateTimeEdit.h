#pragma once
// A date-and-time box that can hold no value (edDataInizioPrev): a blank
// text stands for none, Delete returns to it, typing into an empty box
// starts at its day; a click into a part of the date selects it, and a date
// and time is typed over it with or without its separators ("12/04/2027
// 07:30" or "120420270730"); beside it "Oggi" sets the current date and
// time and "Cancella" clears it.
//
// What is typed is taken as typed: the parts typed (the rest kept from the
// box) make the moment when the entry ends (Enter, leaving the box, or
// finishEntry). A date that does not exist (31/04/2026, 29/02/2025) is
// refused with the message of the filters' date boxes and leaves the box
// empty: the box never moves it to another day, as its editor would.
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

  // Ends the entry of what was typed (see above); false when it was refused
  // (the message shown, the box empty).
  bool finishEntry();

 protected:
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // What was typed, kept apart from what the editor made of it: the editor
  // moves on by its own rules (a "3" in February's day goes on to the
  // month) and puts an out-of-range day back into the month. The keys
  // typed since the entry started at a part are read here the way a person
  // types them: each part ends at a separator or when it has all its digits.
  void foldTyping();
  void forgetTyping();

  bool advancedByDigit_ = false;
  int typedParts_[5] = {-1, -1, -1, -1, -1};  // by section index; -1: not typed
  int typingStart_ = -1;                      // section index the keys began at
  QString typingKeys_;                        // digits and separators since then
};

// The box with its two buttons, btnOggi<name> and btnCancella<name>.
QWidget *DateTimeBoxWithButtons(OptionalDateTimeEdit *box);
