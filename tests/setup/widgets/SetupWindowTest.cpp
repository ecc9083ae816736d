// The setup tool's window: its caption, the work run on creation, the
// error box through the seam and the closing timer.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "setup/SetupRestore.h"
#include "setup/widgets/SetupWindow.h"
#include "windows/MessageSeam.h"

namespace {

TEST(SetupWindow, RunsTheWorkAndClosesItself) {
  QTemporaryDir dir;
  QList<MessageRequest> boxes;
  ScopedMessageHandler handler([&](MessageRequest &r) {
    boxes.append(r);
    return false;
  });
  SetupWindow window([&] { return SetupRestore(dir.path()).run(); });
  EXPECT_EQ(window.windowTitle(), "VEK Setup");
  EXPECT_FALSE(window.succeeded());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0].caption, "Aggiorna database VEK");
  EXPECT_EQ(boxes[0].text, SetupRestore::kMissingBackup);

  window.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 2000));
}

}  // namespace
