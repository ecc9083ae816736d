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

// The text a message box shows for an error: the message of a VekError, the
// description of any other exception.
QString ErrorText(const std::exception &error);
