// The search of the print preview: a document of three pages, one group
// each.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>

#include "reports/widgets/BandReportPainter.h"
#include "reports/widgets/ReportPreviewWindow.h"
#include "windows/MessageSeam.h"

namespace {

report::ReportDocument threePages() {
  report::ReportDocument document;
  document.name = QStringLiteral("ppProva");
  for (const char *text : {"Zolfo bagnabile", "Rame ossicloruro", "Zolfo ventilato"}) {
    report::Group group;
    group.newPage = true;
    group.blocks.push_back(report::TextBlock{QStringLiteral("Prodotto"), QLatin1String(text)});
    document.groups.push_back(group);
  }
  return document;
}

}  // namespace

TEST(ReportPreviewWindow, TheSearchMovesToTheNextPageHoldingTheTextAndMarksIt) {
  const report::ReportDocument document = threePages();
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath(QStringLiteral("anteprima.pdf")));
  report::ApplyReportPageLayout(document, printer);
  const std::vector<QStringList> texts = report::ReportPageTexts(document, printer);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_TRUE(texts[1].contains(QStringLiteral("Rame ossicloruro")));

  std::vector<MessageRequest> messages;
  ScopedMessageHandler handler([&messages](MessageRequest &r) {
    messages.push_back(r);
    return false;
  });
  ReportPreviewWindow window(document, printer);
  window.resize(800, 600);
  window.show();
  QPrintPreviewWidget *preview = window.preview();
  ASSERT_TRUE(preview);
  preview->updatePreview();
  ASSERT_EQ(preview->pageCount(), 3);
  EXPECT_TRUE(qobject_cast<QToolBar *>(window.edCercaTesto->parentWidget()));

  const struct {
    const char *text;
    int page;  // 1-based, as the preview counts
  } steps[] = {
      {"zolfo", 1},  // a new text: the current page first
      {"zolfo", 3},  // again: the next page holding it
      {"zolfo", 1},  // and round
      {"RAME", 2},
  };
  for (const auto &s : steps) {
    window.edCercaTesto->setText(QLatin1String(s.text));
    EXPECT_TRUE(window.findNext()) << s.text;
    EXPECT_EQ(preview->currentPage(), s.page) << s.text;
    EXPECT_EQ(window.markedText(), QLatin1String(s.text));
  }
  EXPECT_TRUE(messages.empty());

  window.edCercaTesto->setText(QStringLiteral("fosetil"));
  emit window.edCercaTesto->returnPressed();
  EXPECT_EQ(preview->currentPage(), 2);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Testo non trovato."));
}
