#include "reports/widgets/ReportPreviewWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include "reports/ReportSearch.h"
#include "reports/widgets/BandReportPainter.h"
#include "windows/MessageSeam.h"

ReportPreviewWindow::ReportPreviewWindow(const report::ReportDocument &document, QPrinter &printer,
                                         QWidget *parent)
    : QPrintPreviewDialog(&printer, parent), document_(document), printer_(printer) {
  setObjectName(QStringLiteral("ppPreview"));
  preview_ = findChild<QPrintPreviewWidget *>();
  connect(this, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter *target) { report::RenderReport(document_, *target, marked_); });

  edCercaTesto = new QLineEdit(this);
  edCercaTesto->setObjectName(QStringLiteral("edCercaTesto"));
  edCercaTesto->setPlaceholderText(QStringLiteral("Cerca nel testo"));
  edCercaTesto->setClearButtonEnabled(true);
  edCercaTesto->setMaximumWidth(220);
  actTrovaSuccessivo = new QAction(QStringLiteral("Trova successivo"), this);
  actTrovaSuccessivo->setObjectName(QStringLiteral("actTrovaSuccessivo"));
  actTrovaSuccessivo->setShortcut(QKeySequence::FindNext);
  connect(edCercaTesto, &QLineEdit::returnPressed, this, &ReportPreviewWindow::findNext);
  connect(actTrovaSuccessivo, &QAction::triggered, this, &ReportPreviewWindow::findNext);
  if (auto *bar = findChild<QToolBar *>()) {
    bar->addSeparator();
    bar->addWidget(edCercaTesto);
    bar->addAction(actTrovaSuccessivo);
  } else {
    addAction(actTrovaSuccessivo);
  }
}

bool ReportPreviewWindow::findNext() {
  const QString text = edCercaTesto->text().trimmed();
  if (text.isEmpty() || !preview_) return false;
  const int current = preview_->currentPage() - 1;  // 0-based
  // A new text is looked for from the current page on, the same text again
  // from the page after it.
  const bool again = text.compare(marked_, Qt::CaseInsensitive) == 0;
  const int page = NextPageHolding(report::ReportPageTexts(document_, printer_), text,
                                   again ? current : current - 1);
  if (page < 0) {
    MsgAttenzione(SearchTextNotFound());
    return false;
  }
  if (!again) {
    marked_ = text;
    preview_->updatePreview();
  }
  preview_->setCurrentPage(page + 1);
  return true;
}
