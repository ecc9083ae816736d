#include "assistant/widgets/OptionalDateTimeEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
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
  lineEdit()->installEventFilter(this);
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
    advancedByDigit_ = false;
    clearValue();
    event->accept();
    return;
  }
  const QChar typed = event->text().isEmpty() ? QChar() : event->text().at(0);
  // A separator typed right after the digits that completed a section (and
  // so already moved on) belongs to that section: "12/04" is 12 April, not
  // the twelfth of the month after the year was reached.
  if (advancedByDigit_ && typed.isPrint() && !typed.isLetterOrNumber()) {
    advancedByDigit_ = false;
    event->accept();
    return;
  }
  if (!value().isValid() && typed.isDigit()) setValue(QDateTime::currentDateTime());
  const int section = currentSectionIndex();
  QDateTimeEdit::keyPressEvent(event);
  advancedByDigit_ = typed.isDigit() && currentSectionIndex() != section;
}

void OptionalDateTimeEdit::focusInEvent(QFocusEvent *event) {
  advancedByDigit_ = false;
  QDateTimeEdit::focusInEvent(event);
}

bool OptionalDateTimeEdit::eventFilter(QObject *watched, QEvent *event) {
  // The clicks land on the text box inside: once it has placed its cursor,
  // the part of the date under it is selected, so that the digits typed
  // next replace it (a full part takes no more digits).
  if (watched == lineEdit()) {
    if (event->type() == QEvent::MouseButtonPress) advancedByDigit_ = false;
    if (event->type() == QEvent::MouseButtonRelease)
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (value().isValid() && !lineEdit()->hasSelectedText())
              setSelectedSection(currentSection());
          },
          Qt::QueuedConnection);
  }
  return QDateTimeEdit::eventFilter(watched, event);
}

QWidget *DateTimeBoxWithButtons(OptionalDateTimeEdit *box) {
  auto *row = new QWidget;
  // One line high, as the boxes around it: the form gives its spare height
  // to no row.
  row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
