#include "Common/widgets/MainWindowCloser.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QThread>
#include <QWidget>

MainWindowCloser::MainWindowCloser(QWidget &window, QObject *parent)
    : QObject(parent), window_(&window) {
  connect(&signals_, &TerminationSignals::requested, this, &MainWindowCloser::endRun);
  if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, &MainWindowCloser::endRun);
    connect(app, &QCoreApplication::aboutToQuit, this, [this] {
      if (window_ && window_->isVisible()) window_->close();
    });
  }
}

void MainWindowCloser::endRun() {
  if (window_ && window_->isVisible()) window_->close();
  // Ends the nested loop of an open dialog too; a dialog opened after this
  // returns at once. Outside any event loop there is nothing to end.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::quit();
}
