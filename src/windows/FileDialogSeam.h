#pragma once
// File and folder choosers of the client, behind one replaceable handler
// like the message boxes (windows/MessageSeam.h): the client installs the
// real dialogs (InstallWidgetDialogs()), tests answer with their own handler.
// Without a handler every dialog is cancelled.
#include <QString>
#include <functional>

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  QString fileName;       // proposed name in, chosen name (full path) out
  QString initialFolder;  // empty: the dialog's own choice
  QString filter;         // "description|mask|description|mask..."
  QString title;
  QString defaultExt;  // without the dot; appended when the name has none
};

// Shows the request; on OK fills request.fileName and returns true.
using FileDialogHandler = std::function<bool(FileDialogRequest &request)>;

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
bool ShowFileDialog(FileDialogRequest &request);

// File dialogs: each of default extension, initial folder, file name, filter
// and title is used only when not blank; on OK the chosen name is returned
// in fileName and the result is true.
bool AskOpenFileName(QString &fileName, const QString &initialFolder, const QString &filter,
                     const QString &title, const QString &defaultExt);
bool AskSaveFileName(QString &fileName, const QString &initialFolder, const QString &filter,
                     const QString &title, const QString &defaultExt);
// Folder chooser; on OK the chosen folder is returned in folder.
bool AskFolderName(QString &folder, const QString &title);

// "File XLS|*.xls|Tutti|*.*" → "File XLS (*.xls);;Tutti (*.*)": the
// name-filter text of the platform's file dialogs. A description that
// already ends with its mask in brackets is kept as it is.
QString NameFiltersText(const QString &pipeFilter);

class ScopedFileDialogHandler {
 public:
  explicit ScopedFileDialogHandler(FileDialogHandler handler)
      : previous_(SetFileDialogHandler(std::move(handler))) {}
  ~ScopedFileDialogHandler() { SetFileDialogHandler(std::move(previous_)); }
  ScopedFileDialogHandler(const ScopedFileDialogHandler &) = delete;
  ScopedFileDialogHandler &operator=(const ScopedFileDialogHandler &) = delete;

 private:
  FileDialogHandler previous_;
};
