#pragma once
// The real windows behind the message and file-dialog seams.
#include "windows/FileDialogSeam.h"
#include "windows/MessageSeam.h"

class QMessageBox;
class QFileDialog;

// Installs the handlers that open message boxes, desktop alerts, input
// boxes and file dialogs. The client calls it once at start.
void InstallWidgetDialogs();

// The handlers themselves (the client's, as installed above).
bool ShowMessageWindow(MessageRequest &request);
bool ShowFileDialogWindow(FileDialogRequest &request);

// The message box for a plain or Yes/No request, not yet shown: without an
// owner window, modal for the whole application and kept on top. The caller
// owns it.
QMessageBox *MakeMessageBox(const MessageRequest &request);

// The file dialog for a request, not yet shown; the caller owns it.
QFileDialog *MakeFileDialog(const FileDialogRequest &request);
