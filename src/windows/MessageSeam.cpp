#include "windows/MessageSeam.h"

#include <cstdio>

namespace {

MessageHandler &currentHandler() {
  static MessageHandler handler;
  return handler;
}

// Without windows a message can only go to standard error; a question is
// never answered "Yes" on the user's behalf.
bool standardErrorHandler(MessageRequest &request) {
  std::fprintf(stderr, "%s: %s\n", qPrintable(request.caption), qPrintable(request.text));
  return false;
}

void showPlain(MessageKind kind, const QString &text) {
  MessageRequest request;
  request.kind = kind;
  request.caption = MessageCaption(kind);
  request.text = text;
  ShowMessage(request);
}

}  // namespace

MessageHandler SetMessageHandler(MessageHandler handler) {
  MessageHandler previous = std::move(currentHandler());
  currentHandler() = std::move(handler);
  return previous;
}

bool ShowMessage(MessageRequest &request) {
  const MessageHandler &handler = currentHandler();
  return handler ? handler(request) : standardErrorHandler(request);
}

QString MessageCaption(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning:
      return QStringLiteral("Attenzione");
    case MessageKind::Error:
      return QStringLiteral("Errore");
    case MessageKind::Information:
      return QStringLiteral("Informazione");
    case MessageKind::Question:
      return QStringLiteral("Conferma");
    case MessageKind::Alert:
      return QStringLiteral("Info");
    case MessageKind::Input:
      break;
  }
  return QString();
}

MessageKind ConfirmKind(int kind) {
  switch (kind) {
    case 0:
      return MessageKind::Warning;
    case 1:
      return MessageKind::Error;
    case 2:
      return MessageKind::Information;
    default:
      return MessageKind::Question;
  }
}

void MsgAttenzione(const QString &text) {
  showPlain(MessageKind::Warning, text);
}
void MsgErrore(const QString &text) {
  showPlain(MessageKind::Error, text);
}
void MsgInformazione(const QString &text) {
  showPlain(MessageKind::Information, text);
}

bool MsgConferma(const QString &text, int kind) {
  MessageRequest request;
  request.kind = ConfirmKind(kind);
  request.caption = MessageCaption(request.kind);
  request.text = text;
  request.yesNo = true;
  return ShowMessage(request);
}

void ShowDesktopAlert(const QString &text) {
  showPlain(MessageKind::Alert, text);
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value, bool hidden) {
  MessageRequest request;
  request.kind = MessageKind::Input;
  request.caption = caption;
  request.text = prompt;
  request.input = value;
  request.hiddenInput = hidden;
  if (!ShowMessage(request)) return false;
  value = request.input;
  return true;
}
