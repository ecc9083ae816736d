#include "assistant/widgets/OptionalDateTimeEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimeZone>
#include <QToolButton>

namespace {

// The moment that stands for "no value": the earliest the box can hold.
const QDateTime kNoValue(QDate(1752, 9, 14), QTime(0, 0));

}  // namespace

OptionalDateTimeEdit::OptionalDateTimeEdit(const QString &objectName, QWidget *parent)
    : QDateTimeEdit(parent) {
  setObjectName(objectName);
  setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
  setMinimumDateTime(kNoValue);
  setSpecialValueText(QStringLiteral(" "));
  setCalendarPopup(true);
  setDateTime(kNoValue);
}

QDateTime OptionalDateTimeEdit::value() const {
  return dateTime() == kNoValue ? QDateTime() : dateTime();
}

void OptionalDateTimeEdit::setValue(const QDateTime &moment) {
  if (!moment.isValid()) {
    setDateTime(kNoValue);
    return;
  }
  // The box shows minutes: it holds no seconds it does not show.
  const QTime time = moment.time();
  setDateTime(QDateTime(moment.date(), QTime(time.hour(), time.minute()), moment.timeZone()));
}

void OptionalDateTimeEdit::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Delete) {
    clearValue();
    event->accept();
    return;
  }
  if (!value().isValid() && !event->text().isEmpty() && event->text().at(0).isDigit())
    setValue(QDateTime::currentDateTime());
  QDateTimeEdit::keyPressEvent(event);
}

QWidget *DateTimeBoxWithButtons(OptionalDateTimeEdit *box) {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box, 1);
  const auto button = [&](const QString &name, const QString &caption) {
    auto *b = new QToolButton(row);
    b->setObjectName(name + box->objectName());
    b->setText(caption);
    layout->addWidget(b);
    return b;
  };
  QToolButton *today = button(QStringLiteral("btnOggi"), QStringLiteral("Oggi"));
  QToolButton *clear = button(QStringLiteral("btnCancella"), QStringLiteral("Cancella"));
  QObject::connect(today, &QToolButton::clicked, box,
                   [box] { box->setValue(QDateTime::currentDateTime()); });
  QObject::connect(clear, &QToolButton::clicked, box, [box] { box->clearValue(); });
  return row;
}
