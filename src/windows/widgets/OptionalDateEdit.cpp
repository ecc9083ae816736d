#include "windows/widgets/OptionalDateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace {

// The date that stands for "no date": the earliest a date edit can hold.
const QDate kNoDate(1752, 9, 14);

}  // namespace

OptionalDateEdit::OptionalDateEdit(const QString &objectName, QWidget *parent) : QDateEdit(parent) {
  setObjectName(objectName);
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  setMinimumDate(kNoDate);
  setSpecialValueText(QStringLiteral(" "));
  setCalendarPopup(true);
  setDate(kNoDate);
  const auto enter = [this] {
    if (value() == entered_) return;
    entered_ = value();
    emit valueEntered(entered_);
  };
  connect(this, &QDateEdit::editingFinished, this, enter);
  connect(calendarWidget(), &QCalendarWidget::clicked, this, enter);
}

QDate OptionalDateEdit::value() const {
  return date() == kNoDate ? QDate() : date();
}

void OptionalDateEdit::setValue(const QDate &date) {
  setDate(date.isValid() ? date : kNoDate);
  entered_ = value();
}

void OptionalDateEdit::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    if (!value().isValid() || event->key() == Qt::Key_Delete) {
      setDate(kNoDate);
      event->accept();
      return;
    }
  }
  if (!value().isValid() && !event->text().isEmpty() && event->text().at(0).isDigit())
    setDate(QDate::currentDate());
  QDateEdit::keyPressEvent(event);
}
