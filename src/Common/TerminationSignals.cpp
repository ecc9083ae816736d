/*
 * Carries a signal from the handler to the event loop as one byte through a socket pair. The
 * descriptors and the former handlers are file-level state, because a C handler receives no
 * object; this is why one object at a time is allowed. Construction makes the channel before
 * installing the handlers, and destruction puts the old handlers back before closing it.
 */
#include "Common/TerminationSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "Common/VekError.h"

// The length 3 is repeated in previous and in both loops below, which pair the entries by index;
// change them together.
const int TerminationSignals::kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

namespace {

// The pipe's ends: the handler writes, the notifier reads. -1 when no
// object is installed.
std::atomic<int> writeEnd{-1};
// A plain int is enough, as the handler does not touch this end.
int readEnd = -1;
struct sigaction previous[3];

// Only async-signal-safe calls: write() of one byte, errno kept.
void onSignal(int signalNumber) {
  // write() may change errno while the interrupted code is about to read it.
  const int savedErrno = errno;
  const int fd = writeEnd.load();
  if (fd >= 0) {
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
  }
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {
  if (writeEnd.load() >= 0)
    throw VekError(QStringLiteral("Gestione dei segnali di chiusura già attiva."));
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    throw VekError(QStringLiteral("Gestione dei segnali di chiusura non disponibile."));
  // A full pipe must never block the handler: the requests already queued
  // close the window anyway.
  ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  writeEnd = fds[0];
  readEnd = fds[1];
  notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
  for (int i = 0; i < 3; ++i) {
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(kSignals[i], &action, &previous[i]);
  }
}

TerminationSignals::~TerminationSignals() {
  for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
  notifier_.reset();
  const int fd = writeEnd.exchange(-1);
  ::close(fd);
  ::close(readEnd);
  readEnd = -1;
}

void TerminationSignals::readPipe() {
  char bytes[16];
  ssize_t count;
  // The read end does not block, so the loop ends once the queue is empty. SIGINT twice and then
  // SIGTERM give the bytes 2, 2, 15 and three emissions.
  while ((count = ::read(readEnd, bytes, sizeof bytes)) > 0)
    for (ssize_t i = 0; i < count; ++i) emit requested(int(uchar(bytes[i])));
}
