#pragma once
// The band engine: lays a report document (reports/ReportDocument.h) out on
// pages and paints them on a paged device, so the print preview, the
// printer and PDF files get the same pages from one path.
#include <QString>
#include <QStringList>
#include <vector>

#include "reports/ReportDocument.h"

class QPagedPaintDevice;

namespace report {

// A4, margins of 6.35 mm, the document's orientation.
void ApplyReportPageLayout(const ReportDocument &document, QPagedPaintDevice &device);

// Lays the document out for the device's current page layout and paints
// every page (the device's first page must be fresh); the number of pages.
// Printed texts holding markedText (HoldsSearchText) are on a yellow
// ground: what the preview's search found.
int RenderReport(const ReportDocument &document, QPagedPaintDevice &device,
                 const QString &markedText = {});

// The texts printed on each page of the document as laid out for the
// device (the body of the pages, the frame's texts left out), one entry
// per printed line of a text or cell; what the preview's search looks in.
std::vector<QStringList> ReportPageTexts(const ReportDocument &document, QPagedPaintDevice &device);

// The document as a PDF file with its own page layout; the number of pages
// (0 when the file cannot be written).
int WriteReportPdf(const ReportDocument &document, const QString &path);

}  // namespace report
