#pragma once
// Work that may block (network transfers) runs on a thread of its own while
// the calling window thread waits in a local event loop, so windows keep
// painting and, when input is accepted, keep answering the user.
#include <QEventLoop>
#include <functional>

// Runs work on a new thread and returns when it has ended; an exception of
// work is thrown again here. When the wait ends early (the application is
// quitting), stop is called and the thread is waited for.
void RunOffUiThread(const std::function<void()> &work, QEventLoop::ProcessEventsFlags flags,
                    const std::function<void()> &stop = {});
