#pragma once
// Message boxes, desktop alerts and input boxes of the client.
//
// Every message the program shows goes through one replaceable handler: the
// client installs the one that opens real windows (InstallWidgetDialogs() of
// windows/widgets/WidgetDialogs.h); tests install their own to record what
// would have been shown and to answer questions. Without a handler the
// request is written to standard error and every question is answered "No".
//
// The routines may be called from logic code: they need no widget header.
#include <QString>
#include <functional>

enum class MessageKind {
  Warning = 0,      // "Attenzione", OK
  Error = 1,        // "Errore", OK
  Information = 2,  // "Informazione", OK
  Question = 3,     // "Conferma", Yes / No
  Alert,            // transient desktop alert "Info", no buttons
  Input,            // input box: caption, prompt (text) and answer (input)
};

struct MessageRequest {
  MessageKind kind = MessageKind::Information;
  QString caption;
  QString text;
  // Yes and No buttons instead of OK (MsgConferma); the icon stays the kind's.
  bool yesNo = false;
  // Input boxes: initial text in, typed text out; hiddenInput masks it.
  QString input;
  bool hiddenInput = false;
};

// Shows the request; the result is true for "Yes" (questions) or "OK"
// (input boxes), false otherwise and for plain messages.
using MessageHandler = std::function<bool(MessageRequest &request)>;

// Installs a handler and returns the previous one (an empty handler restores
// the standard-error fallback).
MessageHandler SetMessageHandler(MessageHandler handler);

// Runs the current handler.
bool ShowMessage(MessageRequest &request);

// The caption of each kind: "Attenzione", "Errore", "Informazione",
// "Conferma", "Info" (alerts); input boxes have their own captions.
QString MessageCaption(MessageKind kind);

// Kind of a MsgConferma box from its number: 0 warning, 1 error,
// 2 information, 3 and any other value question.
MessageKind ConfirmKind(int kind);

void MsgAttenzione(const QString &text);
void MsgErrore(const QString &text);
void MsgInformazione(const QString &text);
// Yes / No box; true exactly when "Yes" was pressed.
bool MsgConferma(const QString &text, int kind = 3);

// Transient alert near the notification area, header "Info", 3 seconds.
void ShowDesktopAlert(const QString &text);

// Input box with the given caption and prompt; on OK the typed text is
// returned in value and the result is true. hidden masks the typing
// (passwords).
bool InputQuery(const QString &caption, const QString &prompt, QString &value, bool hidden = false);

// Replaces the handler for one scope (tests): the previous handler comes
// back when the object goes.
class ScopedMessageHandler {
 public:
  explicit ScopedMessageHandler(MessageHandler handler)
      : previous_(SetMessageHandler(std::move(handler))) {}
  ~ScopedMessageHandler() { SetMessageHandler(std::move(previous_)); }
  ScopedMessageHandler(const ScopedMessageHandler &) = delete;
  ScopedMessageHandler &operator=(const ScopedMessageHandler &) = delete;

 private:
  MessageHandler previous_;
};
