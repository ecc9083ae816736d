#pragma once
// The one exception type of the system. Handlers that can fail catch it (or
// any std::exception) and show message() in a message box.
#include <QString>
#include <stdexcept>

class VekError : public std::runtime_error {
 public:
  explicit VekError(const QString &message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString &message() const { return message_; }

 private:
  QString message_;
};
