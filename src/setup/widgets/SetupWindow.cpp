#include "setup/widgets/SetupWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "setup/SetupRestore.h"

SetupWindow::SetupWindow(std::function<bool()> work, QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("VEK Setup"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(320, 120);
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  if (!work) work = [] { return SetupRestore(QCoreApplication::applicationDirPath()).run(); };
  succeeded_ = work();
  QTimer::singleShot(1, this, &QWidget::close);
}
