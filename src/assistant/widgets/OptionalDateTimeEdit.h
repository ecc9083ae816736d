#pragma once
// A date-and-time box that can hold no value (edDataInizioPrev): a blank
// text stands for none, Delete returns to it, typing into an empty box
// starts from now; beside it "Oggi" sets the current date and time and
// "Cancella" clears it.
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
};

// The box with its two buttons, btnOggi<name> and btnCancella<name>.
QWidget *DateTimeBoxWithButtons(OptionalDateTimeEdit *box);
