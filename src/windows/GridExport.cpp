#include "windows/GridExport.h"

#include <QCoreApplication>
#include <QDir>

#include "Common/GridXlsx.h"
#include "Common/VEKUtils.h"
#include "windows/FileDialogSeam.h"
#include "windows/MessageSeam.h"

void ExportGridToXls(const GridData &grid, const QString &title, bool openAfter, bool cloud) {
  const MemTable *table = grid.table();
  if (!table || !table->isOpen() || table->isEmpty()) {
    MsgAttenzione(QStringLiteral("Nessun dato da esportare."));
    return;
  }
  WriteGridXls(grid, title, openAfter, cloud);
}

QString WriteGridXls(const GridData &grid, const QString &title, bool openAfter, bool cloud) {
  const QString fileName = SafeFileName(title) + QStringLiteral(".xlsx");
  if (cloud) {
    const QString path = DocumentsFolder() + fileName;
    QDir().mkpath(DocumentsFolder());
    WriteGridXlsxFile(grid, path, title);
    ShowDesktopAlert(QStringLiteral(
        "File Excel creato correttamente. Segui i tutorial per scaricarlo sul tuo PC"));
    return path;
  }
  QString path = fileName;
  if (!AskSaveFileName(path, QCoreApplication::applicationDirPath(),
                       QStringLiteral("File Excel|*.xlsx"), title, QStringLiteral("xlsx")))
    return QString();
  WriteGridXlsxFile(grid, path, title);
  if (openAfter) ShellOpen(path);
  return path;
}
