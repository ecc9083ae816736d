/*
 * Makes a line edit hold an optional date that is read from the text each time, so box and date
 * cannot drift apart. Typed text ends in finishEntry and a picked day in the calendar's handler;
 * both call entered, which emits valueEntered when the date differs from entered_. setValue
 * updates entered_ as well and so stays silent, while setDate leaves it behind for the next
 * finishEntry to announce.
 */
#include "windows/widgets/OptionalDateEdit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>

#include "windows/MessageSeam.h"

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

}  // namespace

OptionalDateEdit::OptionalDateEdit(const QString &objectName, QWidget *parent) : QLineEdit(parent) {
  setObjectName(objectName);
  setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
  // Checks characters and length only. Half a date still counts as acceptable, so editingFinished
  // fires for it and finishEntry can refuse it.
  setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9/ ]{0,10}")), this));
  setMaximumWidth(140);
  QAction *pick = addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                            QLineEdit::TrailingPosition);
  pick->setObjectName(objectName + QStringLiteral("Calendario"));
  pick->setToolTip(QStringLiteral("Calendario"));
  connect(pick, &QAction::triggered, this, &OptionalDateEdit::showCalendar);
  connect(this, &QLineEdit::editingFinished, this, &OptionalDateEdit::finishEntry);
}

// 5/3/2024 and 05032024 both give 5 March 2024. 29/02/2025 has the right form but yields an
// invalid date and the second message. Empty text leaves refusal untouched, so it must be empty
// beforehand to serve as a test.
QDate OptionalDateEdit::ParseDateText(const QString &text, QString *refusal) {
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return QDate();
  static const QRegularExpression slashed(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
  static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
  QRegularExpressionMatch match = slashed.match(typed);
  if (!match.hasMatch()) match = digits.match(typed);
  if (!match.hasMatch()) {
    if (refusal)
      *refusal =
          QStringLiteral("Data non valida: %1. Scrivere la data come gg/mm/aaaa.").arg(typed);
    return QDate();
  }
  const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
  if (!date.isValid() && refusal) *refusal = QStringLiteral("La data %1 non esiste.").arg(typed);
  return date;
}

QDate OptionalDateEdit::value() const {
  // What the box shows, also while it is being typed.
  return ParseDateText(text());
}

void OptionalDateEdit::setValue(const QDate &date) {
  setText(date.isValid() ? date.toString(kFormat) : QString());
  entered_ = value();
}

void OptionalDateEdit::setDate(const QDate &date) {
  setText(date.isValid() ? date.toString(kFormat) : QString());
}

void OptionalDateEdit::finishEntry() {
  QString refusal;
  const QDate date = ParseDateText(text(), &refusal);
  // Nothing of a refused text stays: the box is empty again.
  setText(date.isValid() ? date.toString(kFormat) : QString());
  if (!refusal.isEmpty()) MsgErrore(refusal);
  entered();
}

void OptionalDateEdit::entered() {
  const QDate date = value();
  // Null dates compare equal, so leaving an empty box again is silent, but emptying one that held
  // an entered date emits a null date.
  if (date == entered_) return;
  entered_ = date;
  emit valueEntered(entered_);
}

void OptionalDateEdit::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Delete) {
    setText(QString());
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void OptionalDateEdit::showCalendar() {
  if (!popup_) {
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setFrameShape(QFrame::Box);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setObjectName(objectName() + QStringLiteral("Giorni"));
    (new QVBoxLayout(popup_))->addWidget(calendar_);
    // clicked comes from the user's choice of a day; setSelectedDate below would set off
    // selectionChanged.
    connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate &date) {
      popup_->hide();
      setText(date.toString(kFormat));
      entered();
    });
  }
  calendar_->setSelectedDate(value().isValid() ? value() : QDate::currentDate());
  popup_->adjustSize();
  popup_->move(mapToGlobal(QPoint(0, height())));
  popup_->show();
}
