#pragma once
// The preview of a printed report: a print preview window over the band
// engine (maximised, at 100 %, with the application's icon and a text
// search, ReportPreviewWindow), from which the user prints or saves a PDF. It goes through one
// replaceable handler, so tests print to a file instead of opening a window.
#include <functional>

#include "reports/ReportDocument.h"

class QWidget;
class TdmStp;

using ReportPreviewHandler =
    std::function<void(const report::ReportDocument &document, QWidget *parent)>;

// Installs a handler and returns the previous one (empty: the window).
ReportPreviewHandler SetReportPreviewHandler(ReportPreviewHandler handler);

// Shows a report through the handler.
void ShowReportPreview(const report::ReportDocument &document, QWidget *parent);

// Runs one print of the report module: the hourglass while it prepares
// (restored also on error; an error is shown in a message box), then the
// preview of the report it prepared. False when nothing was printed.
bool RunReport(TdmStp &stp, const std::function<bool()> &prepare, QWidget *parent);
