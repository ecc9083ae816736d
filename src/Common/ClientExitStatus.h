#pragma once
// The exit status of the client.
//
// A run that ends while its last connection attempt had failed (a missing
// or damaged archive, an unreachable server, and then the login cancelled)
// ends with kFailedStart, so that a script or session that started the
// client sees it could not work. Any other end (the notice refused, the
// login cancelled before any attempt, the window closed) keeps the status
// of the event loop.
#include <functional>

class ClientExitStatus {
 public:
  static constexpr int kFailedStart = 1;

  // The connection step of the start-up, noting whether it worked; its
  // error still reaches the caller. The returned step refers to this
  // object, which must outlive it.
  std::function<void()> watch(std::function<void()> connect);

  bool lastConnectionFailed() const { return failed_; }
  int status(int loopStatus) const { return failed_ ? kFailedStart : loopStatus; }

 private:
  bool failed_ = false;
};
