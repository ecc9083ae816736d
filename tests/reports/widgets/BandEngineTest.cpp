// The band engine on made-up documents: a memo longer than a page goes on
// over the next pages, a table row taller than a page breaks by lines with
// the heads repeated, every group of a new-page group starts a page, and
// the frame numbers each page of the total.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "reports/widgets/BandReportPainter.h"
#include "windows/HazardPictograms.h"

using namespace report;

namespace {

QStringList PagesOf(const ReportDocument &document, int &count) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("engine.pdf"));
  count = WriteReportPdf(document, path);
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
  pdftotext.waitForFinished(60000);
  QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QString Numbered(int from, int to, const QString &prefix) {
  QStringList lines;
  for (int i = from; i <= to; ++i) lines << prefix + QString::number(i);
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace

TEST(BandEngine, LongTextsAndRowsGoOnOverPagesAndGroupsStartTheirPage) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
  ReportDocument document;
  document.name = QStringLiteral("engine");
  document.updateText = QStringLiteral("Aggiornamento del 01/12/2026");
  Group memo;
  memo.blocks.push_back(
      TextBlock{QStringLiteral("Note:"), Numbered(1, 150, QStringLiteral("nota ")), {}, 0.2});
  document.groups.push_back(memo);
  Group table;
  table.newPage = true;
  TableBlock rows;
  rows.columns = {Column{QStringLiteral("Voce"), 1, Align::Left, false},
                  Column{QStringLiteral("Righe"), 3, Align::Left, false}};
  rows.rows.push_back({Cell{QStringLiteral("alta"), {}, Mark::None},
                       Cell{Numbered(1, 150, QStringLiteral("riga ")), {}, Mark::None}});
  rows.rows.push_back({Cell{QStringLiteral("ultima"), {}, Mark::None},
                       Cell{QStringLiteral("fine"), {}, Mark::None}});
  table.blocks.push_back(rows);
  document.groups.push_back(table);

  int count = 0;
  const QStringList pages = PagesOf(document, count);
  ASSERT_EQ(pages.size(), count);
  ASSERT_GE(count, 4);
  for (int p = 0; p < count; ++p) {
    EXPECT_TRUE(pages[p].contains(QStringLiteral("VEK banca dati agrofarmaci"))) << p;
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(count))) << p;
  }
  // The memo: every line once, in order, over the first pages.
  const QString all = pages.join(QLatin1Char('\n'));
  int at = 0;
  for (int i = 1; i <= 150; ++i) {
    const int found = all.indexOf(QRegularExpression(QStringLiteral("\\bnota %1\\b").arg(i)), at);
    ASSERT_GE(found, 0) << i;
    at = found;
  }
  // The table starts a page of its own; its tall row breaks by lines and
  // its heads repeat on the pages it runs over.
  int tablePage = -1;
  for (int p = 0; p < count && tablePage < 0; ++p)
    if (pages[p].contains(QStringLiteral("riga 1\n")) ||
        pages[p].contains(QStringLiteral("riga 1 ")))
      tablePage = p;
  ASSERT_GT(tablePage, 0);
  EXPECT_FALSE(pages[tablePage].contains(QStringLiteral("nota ")));
  EXPECT_TRUE(pages[count - 1].contains(QStringLiteral("riga 150")));
  EXPECT_TRUE(pages[count - 1].contains(QStringLiteral("ultima")));
  for (int p = tablePage; p < count; ++p)
    EXPECT_TRUE(pages[p].contains(QStringLiteral("Righe"))) << p;
}

TEST(BandEngine, PicturesPrintBesideTheirLabelWithCaptions) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
  ReportDocument document;
  document.name = QStringLiteral("pictures");
  Group group;
  group.blocks.push_back(PictureBlock{
      QStringLiteral("Pittogrammi:"),
      {HazardPictogramSvg(QStringLiteral("GHS06")), HazardPictogramSvg(QStringLiteral("GHS09"))},
      {QStringLiteral("GHS06"), QStringLiteral("GHS09")},
      4,
      0.22});
  group.blocks.push_back(TextBlock{QStringLiteral("Dopo:"), QStringLiteral("riga"), {}, 0.22});
  document.groups.push_back(group);
  int count = 0;
  const QStringList pages = PagesOf(document, count);
  ASSERT_EQ(count, 1);
  EXPECT_TRUE(pages.first().contains(QStringLiteral("Pittogrammi:")));
  EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("GHS06\\s+GHS09"))));

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("pictures.pdf"));
  WriteReportPdf(document, pdf);
  QProcess::execute(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                     QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
  const QImage page(dir.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());
  int red = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor p = page.pixelColor(x, y);
      red += p.red() > 180 && p.green() < 80 && p.blue() < 80 ? 1 : 0;
    }
  // Two framed diamonds of four body lines each: the frames' red shows.
  EXPECT_GT(red, 60);
}
