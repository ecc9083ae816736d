#pragma once
// The band engine: lays a report document (reports/ReportDocument.h) out on
// pages and paints them on a paged device, so the print preview, the
// printer and PDF files get the same pages from one path.
#include <QString>

#include "reports/ReportDocument.h"

class QPagedPaintDevice;

namespace report {

// A4, margins of 6.35 mm, the document's orientation.
void ApplyReportPageLayout(const ReportDocument &document, QPagedPaintDevice &device);

// Lays the document out for the device's current page layout and paints
// every page (the device's first page must be fresh); the number of pages.
int RenderReport(const ReportDocument &document, QPagedPaintDevice &device);

// The document as a PDF file with its own page layout; the number of pages
// (0 when the file cannot be written).
int WriteReportPdf(const ReportDocument &document, const QString &path);

}  // namespace report
