#include "assistant/widgets/OptionalDateTimeEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimeZone>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "windows/MessageSeam.h"
#include "windows/widgets/OptionalDateEdit.h"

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
  connect(this, &QAbstractSpinBox::editingFinished, this, [this] { finishEntry(); });
}

QDateTime OptionalDateTimeEdit::value() const {
  return dateTime() == kNoValue ? QDateTime() : dateTime();
}

void OptionalDateTimeEdit::setValue(const QDateTime &moment) {
  forgetTyping();
  if (!moment.isValid()) {
    setDateTime(kNoValue);
    return;
  }
  // The box shows minutes: it holds no seconds it does not show.
  const QTime time = moment.time();
  setDateTime(QDateTime(moment.date(), QTime(time.hour(), time.minute()), moment.timeZone()));
}

void OptionalDateTimeEdit::foldTyping() {
  if (typingStart_ >= 0) {
    int index = typingStart_;
    QString digits;
    bool completed = false;  // the last part ended on its last digit
    const auto maxDigits = [this](int i) { return sectionAt(i) == YearSection ? 4 : 2; };
    const auto endPart = [&] {
      if (index < sectionCount() && index < 5 && !digits.isEmpty())
        typedParts_[index] = digits.toInt();
      ++index;
      digits.clear();
    };
    for (const QChar key : std::as_const(typingKeys_)) {
      if (key.isDigit()) {
        digits += key;
        completed = false;
        if (digits.size() == maxDigits(index)) {
          endPart();
          completed = true;
        }
      } else if (completed) {
        completed = false;  // the separator after a whole part belongs to it
      } else {
        endPart();
      }
    }
    if (!digits.isEmpty()) endPart();
  }
  typingStart_ = -1;
  typingKeys_.clear();
}

void OptionalDateTimeEdit::forgetTyping() {
  std::fill(std::begin(typedParts_), std::end(typedParts_), -1);
  typingStart_ = -1;
  typingKeys_.clear();
}

bool OptionalDateTimeEdit::finishEntry() {
  foldTyping();
  int typed[5];
  std::copy(std::begin(typedParts_), std::end(typedParts_), typed);
  forgetTyping();
  const QDateTime held = value();
  if (!held.isValid()) return true;
  // The typed part of a section, else the one the box holds.
  const auto part = [&](Section section, int heldValue) {
    for (int i = 0; i < sectionCount() && i < 5; ++i)
      if (sectionAt(i) == section && typed[i] >= 0) return typed[i];
    return heldValue;
  };
  const int day = part(DaySection, held.date().day());
  const int month = part(MonthSection, held.date().month());
  // A year of fewer than four digits is left to the editor's reading.
  int year = part(YearSection, held.date().year());
  if (year < 1000) year = held.date().year();
  const int hour = part(HourSection, held.time().hour());
  const int minute = part(MinuteSection, held.time().minute());
  const QDate date(year, month, day);
  const QTime time(hour, minute);
  if (date.isValid() && time.isValid()) {
    // The editor may have moved a part it found out of range (31 April to
    // 30): what was typed is what the box holds.
    const QDateTime moment(date, time, held.timeZone());
    if (moment != held) setValue(moment);
    return true;
  }
  const QString typedDate = QStringLiteral("%1/%2/%3")
                                .arg(day, 2, 10, QLatin1Char('0'))
                                .arg(month, 2, 10, QLatin1Char('0'))
                                .arg(year, 4, 10, QLatin1Char('0'));
  // The filters' message for a day that does not exist; the same words for
  // an hour that does not.
  QString refusal;
  OptionalDateEdit::ParseDateText(typedDate, &refusal);
  if (refusal.isEmpty())
    refusal = QStringLiteral("La data %1 %2:%3 non esiste.")
                  .arg(typedDate)
                  .arg(hour, 2, 10, QLatin1Char('0'))
                  .arg(minute, 2, 10, QLatin1Char('0'));
  clearValue();
  MsgErrore(refusal);
  return false;
}

void OptionalDateTimeEdit::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Delete) {
    advancedByDigit_ = false;
    clearValue();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QDateTimeEdit::keyPressEvent(event);
    return;
  }
  const QChar typed = event->text().isEmpty() ? QChar() : event->text().at(0);
  if (!value().isValid() && typed.isDigit()) {
    // Typing into an empty box starts from now, at the day: the digits
    // typed replace the parts from the first one on.
    setValue(QDateTime::currentDateTime());
    setCurrentSectionIndex(0);
    setSelectedSection(sectionAt(0));
  }
  const bool separator = typed.isPrint() && !typed.isLetterOrNumber();
  if (typed.isDigit() || (separator && typingStart_ >= 0)) {
    // The keys as typed, from the part where the typing began.
    if (typingStart_ < 0) typingStart_ = currentSectionIndex();
    typingKeys_ += typed;
  }
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Keys that edit the way the editor does: the box holds what it shows.
      forgetTyping();
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      foldTyping();  // the next keys begin at another part
      break;
    default:
      break;
  }
  // A separator typed right after the digits that completed a section (and
  // so already moved on) belongs to that section: "12/04" is 12 April, not
  // the twelfth of the month after the year was reached.
  if (advancedByDigit_ && separator) {
    advancedByDigit_ = false;
    event->accept();
    return;
  }
  const int section = currentSectionIndex();
  QDateTimeEdit::keyPressEvent(event);
  advancedByDigit_ = typed.isDigit() && currentSectionIndex() != section;
}

void OptionalDateTimeEdit::focusInEvent(QFocusEvent *event) {
  advancedByDigit_ = false;
  foldTyping();
  QDateTimeEdit::focusInEvent(event);
}

bool OptionalDateTimeEdit::eventFilter(QObject *watched, QEvent *event) {
  // The clicks land on the text box inside: once it has placed its cursor,
  // the part of the date under it is selected, so that the digits typed
  // next replace it (a full part takes no more digits).
  if (watched == lineEdit()) {
    if (event->type() == QEvent::MouseButtonPress) {
      advancedByDigit_ = false;
      foldTyping();  // the next keys begin at the part clicked
    }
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
