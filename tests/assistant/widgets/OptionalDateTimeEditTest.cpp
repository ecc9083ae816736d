// The treatment date box as a user types into it: clicked on the day or
// reached with Tab, a date and a time typed with or without the separators
// replace the moment it held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "assistant/widgets/OptionalDateTimeEdit.h"
#include "windows/MessageSeam.h"

TEST(OptionalDateTimeEdit, TypedOverTheDayWithOrWithoutSeparators) {
  const struct {
    const char *typed;
    QDateTime value;
  } cases[] = {
      {"12/04/2027 07:30", QDateTime(QDate(2027, 4, 12), QTime(7, 30))},
      {"120420270730", QDateTime(QDate(2027, 4, 12), QTime(7, 30))},
      {"1/4/2027 7:05", QDateTime(QDate(2027, 4, 1), QTime(7, 5))},
      {"28/3", QDateTime(QDate(2026, 3, 28), QTime(0, 19))},
  };
  for (const bool click : {true, false})
    for (const auto &c : cases) {
      OptionalDateTimeEdit box("edDataInizioPrev");
      box.setValue(QDateTime(QDate(2026, 12, 16), QTime(0, 19)));
      box.show();
      // The box takes the focus as the click or the Tab gives it.
      QFocusEvent focus(QEvent::FocusIn, click ? Qt::MouseFocusReason : Qt::TabFocusReason);
      QApplication::sendEvent(&box, &focus);
      if (click) {
        // On the text box inside, where the clicks land.
        auto *text = box.findChild<QLineEdit *>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(6, text->height() / 2));
        QCoreApplication::processEvents();
      }
      QTest::keyClicks(&box, c.typed);
      EXPECT_EQ(box.value(), c.value)
          << c.typed << (click ? " clicked: " : " tab: ") << box.text().toStdString();
    }
}

// After "Cancella" the date is typed into the empty box as it is meant;
// a day that does not exist is refused with the filters' message and the
// box stays empty, also where the editor would have moved it to another day.
TEST(OptionalDateTimeEdit, TypedDatesAreTakenAsTypedAndImpossibleOnesRefused) {
  const struct {
    QDateTime start;  // null: after "Cancella"
    const char *typed;
    QDateTime value;      // null: refused
    const char *refusal;  // the message then
  } cases[] = {
      {{}, "15/06/2026 08:30", QDateTime(QDate(2026, 6, 15), QTime(8, 30)), nullptr},
      {{}, "150620260830", QDateTime(QDate(2026, 6, 15), QTime(8, 30)), nullptr},
      {{}, "29/02/2028 10:00", QDateTime(QDate(2028, 2, 29), QTime(10, 0)), nullptr},
      {{}, "31/04/2026 10:00", {}, "La data 31/04/2026 non esiste."},
      {{}, "29/02/2025 10:00", {}, "La data 29/02/2025 non esiste."},
      {{}, "310420261000", {}, "La data 31/04/2026 non esiste."},
      {QDateTime(QDate(2025, 2, 10), QTime(9, 0)),
       "31/04/2026 10:00",
       {},
       "La data 31/04/2026 non esiste."},
      {QDateTime(QDate(2026, 12, 16), QTime(0, 19)),
       "31/04/2026 10:00",
       {},
       "La data 31/04/2026 non esiste."},
      {QDateTime(QDate(2025, 2, 10), QTime(9, 0)), "29", {}, "La data 29/02/2025 non esiste."},
  };
  for (const auto &c : cases) {
    std::vector<MessageRequest> messages;
    ScopedMessageHandler handler([&messages](MessageRequest &r) {
      messages.push_back(r);
      return false;
    });
    auto *box = new OptionalDateTimeEdit(QStringLiteral("edDataInizioPrev"));
    const std::unique_ptr<QWidget> row(DateTimeBoxWithButtons(box));
    auto *clear = row->findChild<QToolButton *>(QStringLiteral("btnCancellaedDataInizioPrev"));
    ASSERT_TRUE(clear);
    box->setValue(c.start.isValid() ? c.start : QDateTime::currentDateTime());
    if (!c.start.isValid()) clear->click();
    row->show();
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &focus);
    QTest::keyClicks(box, c.typed);
    const bool taken = box->finishEntry();
    EXPECT_EQ(taken, c.value.isValid()) << c.typed;
    EXPECT_EQ(box->value(), c.value) << c.typed << ": " << box->text().toStdString();
    if (c.refusal) {
      ASSERT_EQ(messages.size(), 1u) << c.typed;
      EXPECT_EQ(messages[0].kind, MessageKind::Error);
      EXPECT_EQ(messages[0].text, QString::fromUtf8(c.refusal)) << c.typed;
    } else {
      EXPECT_TRUE(messages.empty()) << c.typed;
    }
  }
}
