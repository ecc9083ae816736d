#include "windows/FileDialogSeam.h"

#include <QStringList>

namespace {

FileDialogHandler &currentHandler() {
  static FileDialogHandler handler;
  return handler;
}

bool askFile(FileDialogKind kind, QString &fileName, const QString &initialFolder,
             const QString &filter, const QString &title, const QString &defaultExt) {
  FileDialogRequest request;
  request.kind = kind;
  if (!fileName.trimmed().isEmpty()) request.fileName = fileName;
  if (!initialFolder.trimmed().isEmpty()) request.initialFolder = initialFolder;
  if (!filter.trimmed().isEmpty()) request.filter = filter;
  if (!title.trimmed().isEmpty()) request.title = title;
  if (!defaultExt.trimmed().isEmpty()) request.defaultExt = defaultExt;
  if (!ShowFileDialog(request)) return false;
  fileName = request.fileName;
  return true;
}

}  // namespace

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
  FileDialogHandler previous = std::move(currentHandler());
  currentHandler() = std::move(handler);
  return previous;
}

bool ShowFileDialog(FileDialogRequest &request) {
  const FileDialogHandler &handler = currentHandler();
  return handler ? handler(request) : false;
}

bool AskOpenFileName(QString &fileName, const QString &initialFolder, const QString &filter,
                     const QString &title, const QString &defaultExt) {
  return askFile(FileDialogKind::Open, fileName, initialFolder, filter, title, defaultExt);
}

bool AskSaveFileName(QString &fileName, const QString &initialFolder, const QString &filter,
                     const QString &title, const QString &defaultExt) {
  return askFile(FileDialogKind::Save, fileName, initialFolder, filter, title, defaultExt);
}

bool AskFolderName(QString &folder, const QString &title) {
  FileDialogRequest request;
  request.kind = FileDialogKind::Folder;
  request.initialFolder = folder;
  request.title = title;
  if (!ShowFileDialog(request)) return false;
  folder = request.fileName;
  return true;
}

QString NameFiltersText(const QString &pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString masks = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
    const QString bracketed = QStringLiteral("(") + masks + QStringLiteral(")");
    filters << (description.endsWith(bracketed) ? description
                                                : description + QLatin1Char(' ') + bracketed);
  }
  // A lone description without a mask is a mistake of the caller; show it
  // as a filter that matches everything rather than lose it.
  if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty())
    filters << parts.last().trimmed() + QStringLiteral(" (*)");
  return filters.join(QStringLiteral(";;"));
}
