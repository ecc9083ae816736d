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

namespace {

// Puts the twins in place for its lifetime.
class TwinsInPlace {
 public:
  TwinsInPlace(GridData &grid, const QList<GridExportTwin> &twins) : grid_(grid) {
    for (const GridExportTwin &t : twins) {
      const GridColumn *shown = grid.column(t.shown);
      const GridColumn *twin = grid.column(t.twin);
      if (!shown || !twin) continue;
      const GridColumns &columns = grid.columns();
      const int twinPosition = columns.position(columns.indexOf(t.twin));
      const int shownPosition = columns.position(columns.indexOf(t.shown));
      saved_.push_back({t, shown->visible, twin->visible, twinPosition});
      // The twin takes the column's place; a twin before it leaves a gap
      // that the column closes.
      grid.moveColumn(t.twin, twinPosition > shownPosition ? shownPosition : shownPosition - 1);
      grid.setColumnVisible(t.twin, shown->visible);
      grid.setColumnVisible(t.shown, false);
    }
  }
  ~TwinsInPlace() {
    // Undone last first, so that every move returns to its own place.
    for (auto s = saved_.rbegin(); s != saved_.rend(); ++s) {
      grid_.setColumnVisible(s->twin.shown, s->shownVisible);
      grid_.setColumnVisible(s->twin.twin, s->twinVisible);
      grid_.moveColumn(s->twin.twin, s->twinPosition);
    }
  }
  TwinsInPlace(const TwinsInPlace &) = delete;
  TwinsInPlace &operator=(const TwinsInPlace &) = delete;

 private:
  struct Saved {
    GridExportTwin twin;
    bool shownVisible;
    bool twinVisible;
    int twinPosition;
  };
  GridData &grid_;
  std::vector<Saved> saved_;
};

}  // namespace

void ExportGridToXlsWithTwins(GridData &grid, const QList<GridExportTwin> &twins,
                              const QString &title, bool openAfter, bool cloud) {
  TwinsInPlace inPlace(grid, twins);
  ExportGridToXls(grid, title, openAfter, cloud);
}
