// The run of a filter action: controls disabled and the wait cursor shown
// while it runs, both restored afterwards, errors shown in the error box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "Common/VekError.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/FilterRun.h"

TEST(FilterRun, DisablesDuringTheRunAndRestoresEachControl) {
  QPushButton apply;
  QLineEdit alreadyOff;
  alreadyOff.setEnabled(false);
  bool ran = false;
  const bool ok = RunFilterAction({&apply, &alreadyOff}, [&] {
    ran = true;
    EXPECT_FALSE(apply.isEnabled());
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  });
  EXPECT_TRUE(ok);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(apply.isEnabled());
  EXPECT_FALSE(alreadyOff.isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(FilterRun, AnErrorIsShownAfterTheControlsAreBack) {
  QPushButton apply;
  QList<MessageRequest> shown;
  bool enabledWhenShown = false;
  ScopedMessageHandler handler([&](MessageRequest &request) {
    shown << request;
    enabledWhenShown = apply.isEnabled();
    return false;
  });
  const bool ok =
      RunFilterAction({&apply}, [] { throw VekError(QStringLiteral("no such column")); });
  EXPECT_FALSE(ok);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first().kind, MessageKind::Error);
  EXPECT_EQ(shown.first().text, QStringLiteral("no such column"));
  EXPECT_TRUE(enabledWhenShown);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
