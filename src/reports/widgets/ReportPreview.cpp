#include "reports/widgets/ReportPreview.h"

#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>

#include "Common/VekError.h"
#include "reports/TdmStp.h"
#include "reports/widgets/BandReportPainter.h"
#include "reports/widgets/ReportPreviewWindow.h"
#include "windows/MessageSeam.h"

namespace {

void PreviewWindow(const report::ReportDocument &document, QWidget *parent) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(document.name);
  report::ApplyReportPageLayout(document, printer);
  ReportPreviewWindow dialog(document, printer, parent);
  dialog.setWindowTitle(document.title);
  dialog.setWindowIcon(QApplication::windowIcon());
  if (QPrintPreviewWidget *view = dialog.preview()) {
    view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view->setZoomFactor(1.0);
  }
  // Maximised; the screen's size too, for a desktop without a window
  // manager, where the state alone leaves the window small.
  if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    dialog.setGeometry(screen->availableGeometry());
  dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
  dialog.exec();
}

ReportPreviewHandler &Handler() {
  static ReportPreviewHandler handler;
  return handler;
}

// The hourglass for one scope.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;
};

}  // namespace

ReportPreviewHandler SetReportPreviewHandler(ReportPreviewHandler handler) {
  ReportPreviewHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

void ShowReportPreview(const report::ReportDocument &document, QWidget *parent) {
  if (Handler())
    Handler()(document, parent);
  else
    PreviewWindow(document, parent);
}

bool RunReport(TdmStp &stp, const std::function<bool()> &prepare, QWidget *parent) {
  bool prepared = false;
  try {
    WaitCursor wait;
    prepared = prepare();
  } catch (const VekError &error) {
    MsgErrore(error.message());
    return false;
  }
  if (prepared) ShowReportPreview(stp.lastReport(), parent);
  return prepared;
}
