#pragma once
// The print preview window of a report: Qt's preview over the band engine,
// with a search box in its tool bar ("Cerca nel testo"). Enter in the box,
// or "Trova successivo", moves to the next page holding the text and marks
// it on a yellow ground; a text no page holds gives "Testo non trovato.".
#include <QPrintPreviewDialog>
#include <QString>

#include "reports/ReportDocument.h"

class QAction;
class QLineEdit;
class QPrinter;
class QPrintPreviewWidget;

class ReportPreviewWindow : public QPrintPreviewDialog {
  Q_OBJECT
 public:
  // The document and the printer must outlive the window.
  ReportPreviewWindow(const report::ReportDocument &document, QPrinter &printer,
                      QWidget *parent = nullptr);

  QLineEdit *edCercaTesto;
  QAction *actTrovaSuccessivo;
  QPrintPreviewWidget *preview() const { return preview_; }
  // The text marked on the pages (the last one found).
  QString markedText() const { return marked_; }

  // The search: the next page holding the text of the box (the current
  // page first for a new text), shown and marked; false, after the
  // warning, when no page holds it.
  bool findNext();

 private:
  const report::ReportDocument &document_;
  QPrinter &printer_;
  QPrintPreviewWidget *preview_ = nullptr;
  QString marked_;
};
