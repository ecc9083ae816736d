// The treatment date box as a user types into it: clicked on the day or
// reached with Tab, a date and a time typed with or without the separators
// replace the moment it held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "assistant/widgets/OptionalDateTimeEdit.h"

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
