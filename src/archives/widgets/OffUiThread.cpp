#include "archives/widgets/OffUiThread.h"

#include <QThread>
#include <exception>
#include <memory>

void RunOffUiThread(const std::function<void()> &work, QEventLoop::ProcessEventsFlags flags,
                    const std::function<void()> &stop) {
  std::exception_ptr failure;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
  }));
  QEventLoop loop;
  QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit,
                   Qt::QueuedConnection);
  thread->start();
  loop.exec(flags);
  if (!thread->isFinished() && stop) stop();
  thread->wait();
  if (failure) std::rethrow_exception(failure);
}
