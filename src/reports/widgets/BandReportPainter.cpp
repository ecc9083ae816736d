#include "reports/widgets/BandReportPainter.h"

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <cmath>

#include "reports/ReportSearch.h"
#include "windows/widgets/PictureImage.h"

namespace report {

void ApplyReportPageLayout(const ReportDocument &document, QPagedPaintDevice &device) {
  const QPageLayout layout(QPageSize(QPageSize::A4),
                           document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
  device.setPageLayout(layout);
}

namespace {

// One thing to paint on a page, in device pixels.
struct Item {
  enum Kind { Text, Line, Fill, Picture, Image } kind = Text;
  QRectF rect;
  QString text;
  QFont font;
  int flags = 0;
  QColor color;
  Mark mark = Mark::None;
  QByteArray image;  // Image: the picture's bytes
};

using Page = std::vector<Item>;

const QColor kBand(222, 237, 222);
const QColor kHeadFill(235, 235, 235);
const QColor kRule(160, 160, 160);
const QColor kFound(255, 235, 90);

QFont BaseFont(double points) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  // No ligatures: "fi" stays two letters, in print and in the PDF's text.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

class Layout {
 public:
  Layout(const ReportDocument &document, QPagedPaintDevice &device)
      : document_(document), device_(device) {
    const double bodyPoints = document.landscape ? 7.5 : 8.5;
    body_ = BaseFont(bodyPoints);
    bold_ = body_;
    bold_.setBold(true);
    small_ = BaseFont(bodyPoints - 1.5);
    large_ = BaseFont(bodyPoints + 3);
    large_.setBold(true);
    title_ = BaseFont(13);
    title_.setBold(true);
    width_ = device.width();
    height_ = device.height();
    pad_ = device.logicalDpiY() * 1.5 / 72.0;
    top_ = headerHeight();
    bottom_ = height_ - footerHeight();
  }

  std::vector<Page> run() {
    newPage();
    titleBand();
    for (const Group &group : document_.groups) {
      if (group.newPage && pageUsed_) newPage();
      for (const Block &block : group.blocks) {
        if (const auto *text = std::get_if<TextBlock>(&block)) place(*text);
        if (const auto *table = std::get_if<TableBlock>(&block)) place(*table);
        if (const auto *pictures = std::get_if<PictureBlock>(&block)) place(*pictures);
        if (const auto *space = std::get_if<SpaceBlock>(&block))
          y_ = std::min(bottom_, y_ + space->lines * lineHeight(body_));
      }
    }
    return pages_;
  }

  // The frame's fonts and heights, also used by the painter.
  QFont titleFont() const { return title_; }
  QFont bodyFont() const { return body_; }
  QFont smallFont() const { return small_; }
  double width() const { return width_; }
  double height() const { return height_; }
  double lineHeight(const QFont &font) const { return QFontMetricsF(font, &device_).height(); }
  double headerHeight() const { return lineHeight(title_) + lineHeight(body_) + 3 * pad_; }
  double footerHeight() const { return lineHeight(small_) + 3 * pad_; }

 private:
  void newPage() {
    pages_.emplace_back();
    y_ = top_ + pad_;
    pageUsed_ = false;
  }
  Page &page() { return pages_.back(); }

  void text(const QRectF &rect, const QString &text, const QFont &font, int flags = 0) {
    Item item;
    item.kind = Item::Text;
    item.rect = rect;
    item.text = text;
    item.font = font;
    item.flags = flags;
    page().push_back(std::move(item));
    pageUsed_ = true;
  }
  void rule(double y, double x1, double x2) {
    Item item;
    item.kind = Item::Line;
    item.rect = QRectF(QPointF(x1, y), QPointF(x2, y));
    item.color = kRule;
    page().push_back(std::move(item));
  }
  void fill(const QRectF &rect, const QColor &color) {
    Item item;
    item.kind = Item::Fill;
    item.rect = rect;
    item.color = color;
    page().push_back(std::move(item));
  }

  // The lines a text takes in a width: its own line breaks (CR LF or LF)
  // and the wraps at word boundaries (anywhere for a word too long).
  QStringList wrap(const QString &text, const QFont &font, double width) const {
    QStringList lines;
    for (const QStringList &paragraph : wrapParagraphs(text, font, width)) lines += paragraph;
    return lines;
  }

  // The wrapped lines of each of the text's own lines.
  std::vector<QStringList> wrapParagraphs(const QString &text, const QFont &font,
                                          double width) const {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::vector<QStringList> paragraphs;
    const QFontMetricsF metrics(font, &device_);
    for (const QString &paragraph : normalized.split(QLatin1Char('\n'))) {
      QStringList lines;
      if (metrics.horizontalAdvance(paragraph) <= width) {
        lines << paragraph;
      } else {
        QTextLayout layout(paragraph, font, &device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
          line.setLineWidth(std::max(1.0, width));
          lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (lines.isEmpty()) lines << QString();
      }
      paragraphs.push_back(lines);
    }
    return paragraphs;
  }

  // The lines of a row's cells; the cells of aligned columns keep their
  // items side by side.
  std::vector<QStringList> rowLines(const TableBlock &table, const std::vector<Cell> &row,
                                    const std::vector<double> &x) const {
    const size_t count = std::min(row.size(), table.columns.size());
    std::vector<std::vector<QStringList>> paragraphs(count);
    size_t items = 0;
    for (size_t c = 0; c < count; ++c) {
      paragraphs[c] = wrapParagraphs(row[c].text, fontOf(row[c].style), x[c + 1] - x[c] - 2 * pad_);
      if (table.columns[c].alignedLines) items = std::max(items, paragraphs[c].size());
    }
    std::vector<QStringList> cells(count);
    for (size_t c = 0; c < count; ++c) {
      if (!table.columns[c].alignedLines) {
        for (const QStringList &lines : paragraphs[c]) cells[c] += lines;
        continue;
      }
      for (size_t i = 0; i < items; ++i) {
        int height = 1;
        for (size_t o = 0; o < count; ++o)
          if (table.columns[o].alignedLines && i < paragraphs[o].size())
            height = std::max(height, int(paragraphs[o][i].size()));
        QStringList lines = i < paragraphs[c].size() ? paragraphs[c][i] : QStringList{QString()};
        while (lines.size() < height) lines << QString();
        cells[c] += lines;
      }
    }
    return cells;
  }

  QFont fontOf(const TextStyle &style) const {
    QFont font = style.large ? large_ : style.small ? small_ : body_;
    if (style.bold) font.setBold(true);
    if (style.strike) font.setStrikeOut(true);
    return font;
  }

  // The bold label and the legend lines of a list, then its note: on the
  // first page, below the frame.
  void titleBand() {
    if (!document_.legendLabel.isEmpty()) {
      const double h = lineHeight(bold_);
      text(QRectF(0, y_, width_, h), document_.legendLabel, bold_);
      y_ += h;
      const double indent = width_ * 0.02;
      for (const QString &legend : document_.legendLines)
        for (const QString &line : wrap(legend, body_, width_ - indent)) {
          if (y_ + lineHeight(body_) > bottom_) newPage();
          text(QRectF(indent, y_, width_ - indent, lineHeight(body_)), line, body_);
          y_ += lineHeight(body_);
        }
      y_ += pad_;
    }
    if (!document_.note.isEmpty()) {
      QFont note = small_;
      note.setItalic(true);
      text(QRectF(0, y_, width_, lineHeight(note)), document_.note, note);
      y_ += lineHeight(note) + pad_;
    }
  }

  // The label's share of the width, or more when its text needs it; none
  // without a label.
  double labelWidthOf(const QString &label, const QFont &font, double share) const {
    if (label.isEmpty()) return 0;
    return std::max(width_ * share,
                    QFontMetricsF(font, &device_).horizontalAdvance(label) + 4 * pad_);
  }

  void place(const TextBlock &block) {
    const QFont font = fontOf(block.style);
    const double h = lineHeight(font);
    QFont labelFont = bold_;
    if (block.style.large) labelFont = large_;
    const double labelWidth = labelWidthOf(block.label, labelFont, block.labelWidth);
    const QStringList lines = wrap(block.text, font, width_ - labelWidth);
    for (int i = 0; i < lines.size(); ++i) {
      if (y_ + h > bottom_) newPage();
      if (i == 0 && !block.label.isEmpty())
        text(QRectF(0, y_, labelWidth, h), block.label, labelFont);
      text(QRectF(labelWidth, y_, width_ - labelWidth, h), lines.at(i), font);
      y_ += h;
    }
  }

  // The pictures side by side after the label, each a square of the
  // block's height with its caption centred under it; the row moves whole to
  // the next page when it does not fit.
  void place(const PictureBlock &block) {
    const double side = block.lines * lineHeight(body_);
    const double captionHeight = block.captions.isEmpty() ? 0 : lineHeight(small_);
    const double h = side + captionHeight + pad_;
    if (y_ + h > bottom_) newPage();
    const double labelWidth = labelWidthOf(block.label, bold_, block.labelWidth);
    if (!block.label.isEmpty())
      text(QRectF(0, y_, labelWidth, lineHeight(bold_)), block.label, bold_);
    double x = labelWidth;
    for (size_t i = 0; i < block.pictures.size() && x + side <= width_; ++i) {
      Item item;
      item.kind = Item::Image;
      item.rect = QRectF(x, y_, side, side);
      item.image = block.pictures[i];
      page().push_back(std::move(item));
      if (int(i) < block.captions.size())
        text(QRectF(x - pad_, y_ + side, side + 2 * pad_, captionHeight), block.captions.at(int(i)),
             small_, Qt::AlignHCenter);
      x += side + 2 * pad_;
    }
    pageUsed_ = true;
    y_ += h;
  }

  struct TableGeometry {
    std::vector<double> x;  // left edge of each column, then the right edge
    double headHeight = 0;
    int headLines = 0;
  };

  void placeHead(const TableBlock &table, const TableGeometry &g) {
    if (g.headLines == 0) return;
    const double h = lineHeight(bold_);
    fill(QRectF(0, y_, width_, g.headHeight), kHeadFill);
    for (size_t c = 0; c < table.columns.size(); ++c) {
      const QStringList lines = table.columns[c].head.split(QLatin1Char('\n'));
      for (int i = 0; i < lines.size(); ++i)
        text(QRectF(g.x[c] + pad_, y_ + pad_ + i * h, g.x[c + 1] - g.x[c] - 2 * pad_, h),
             lines.at(i), bold_, alignFlags(table.columns[c].align));
    }
    y_ += g.headHeight;
    rule(y_, 0, width_);
  }

  static int alignFlags(Align align) {
    switch (align) {
      case Align::Center:
        return Qt::AlignHCenter;
      case Align::Right:
        return Qt::AlignRight;
      default:
        return Qt::AlignLeft;
    }
  }

  void place(const TableBlock &table) {
    TableGeometry g;
    double total = 0;
    for (const Column &column : table.columns) total += column.width;
    double x = 0;
    for (const Column &column : table.columns) {
      g.x.push_back(x);
      x += width_ * column.width / (total > 0 ? total : 1);
    }
    g.x.push_back(width_);
    for (const Column &column : table.columns)
      if (!column.head.isEmpty())
        g.headLines = std::max(g.headLines, int(column.head.count(QLatin1Char('\n'))) + 1);
    g.headHeight = g.headLines * lineHeight(bold_) + 2 * pad_;

    const double titleHeight = table.title.isEmpty() ? 0 : lineHeight(bold_) + pad_;
    const double firstRow = lineHeight(body_) + 2 * pad_;
    // The title and the heads never stay alone at the foot of a page.
    if (y_ + titleHeight + g.headHeight + firstRow > bottom_) newPage();
    if (!table.title.isEmpty()) {
      text(QRectF(0, y_, width_, lineHeight(bold_)), table.title, bold_);
      y_ += titleHeight;
    }
    placeHead(table, g);
    const double fullBody = bottom_ - top_ - pad_ - g.headHeight;
    for (size_t r = 0; r < table.rows.size(); ++r) {
      const std::vector<Cell> &row = table.rows[r];
      const std::vector<QStringList> cells = rowLines(table, row, g.x);
      int lines = 1;
      double lineH = lineHeight(body_);
      for (size_t c = 0; c < cells.size(); ++c) {
        lineH = std::max(lineH, lineHeight(fontOf(row[c].style)));
        lines = std::max(lines, int(cells[c].size()));
      }
      const int rowLines = lines;
      const double rowHeight = rowLines * lineH + 2 * pad_;
      int done = 0;
      while (done < rowLines) {
        const int fit = int(std::floor((bottom_ - y_ - 2 * pad_) / lineH));
        // A row that fits a page moves whole to the next one; a taller row
        // breaks by lines.
        const bool moveWhole = done == 0 && rowHeight > bottom_ - y_ && rowHeight <= fullBody;
        if (fit < 1 || moveWhole) {
          newPage();
          placeHead(table, g);
          continue;
        }
        const int n = std::min(fit, rowLines - done);
        const double h = n * lineH + 2 * pad_;
        if (table.banded && r % 2 == 1) fill(QRectF(0, y_, width_, h), kBand);
        for (size_t c = 0; c < cells.size(); ++c) {
          const QRectF cellRect(g.x[c] + pad_, y_ + pad_, g.x[c + 1] - g.x[c] - 2 * pad_, lineH);
          if (done == 0 && row[c].mark != Mark::None) {
            Item item;
            item.kind = Item::Picture;
            item.rect = cellRect;
            item.mark = row[c].mark;
            item.flags = alignFlags(table.columns[c].align);
            page().push_back(item);
          }
          const QFont font = fontOf(row[c].style);
          for (int i = done; i < done + n && i < cells[c].size(); ++i)
            text(cellRect.translated(0, (i - done) * lineH), cells[c].at(i), font,
                 alignFlags(table.columns[c].align));
        }
        y_ += h;
        done += n;
        pageUsed_ = true;
      }
      if (!table.banded) rule(y_, 0, width_);
    }
    y_ += pad_;
  }

  const ReportDocument &document_;
  QPagedPaintDevice &device_;
  QFont body_, bold_, small_, large_, title_;
  double width_ = 0, height_ = 0, pad_ = 0, top_ = 0, bottom_ = 0;
  double y_ = 0;
  bool pageUsed_ = false;
  std::vector<Page> pages_;
};

void PaintMark(QPainter &painter, const QRectF &cell, Mark mark, int align) {
  const double h = cell.height() * 0.85;
  const bool light = mark == Mark::YellowLight || mark == Mark::RedLight;
  const double w = light ? h : h * 2.2;
  double x = cell.left();
  if (align & Qt::AlignHCenter) x = cell.center().x() - w / 2;
  if (align & Qt::AlignRight) x = cell.right() - w;
  const QRectF r(x, cell.top() + (cell.height() - h) / 2, w, h);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(std::max(1, int(h * 0.7)));
  painter.setFont(font);
  switch (mark) {
    case Mark::Organic:
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(40, 140, 60));
      painter.drawRoundedRect(r, h / 4, h / 4);
      painter.setPen(Qt::white);
      painter.drawText(r, Qt::AlignCenter, QStringLiteral("BIO"));
      break;
    case Mark::EuApproved:
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 51, 153));
      painter.drawRoundedRect(r, h / 4, h / 4);
      painter.setPen(QColor(255, 204, 0));
      painter.drawText(r, Qt::AlignCenter, QStringLiteral("UE"));
      break;
    case Mark::EuNotApproved:
      painter.setPen(QPen(QColor(200, 0, 0), h / 8));
      painter.setBrush(Qt::white);
      painter.drawRoundedRect(r, h / 4, h / 4);
      painter.drawLine(r.bottomLeft(), r.topRight());
      painter.drawText(r, Qt::AlignCenter, QStringLiteral("UE"));
      break;
    case Mark::YellowLight:
    case Mark::RedLight:
      painter.setPen(QPen(Qt::darkGray, h / 12));
      painter.setBrush(mark == Mark::YellowLight ? QColor(250, 200, 0) : QColor(210, 0, 0));
      painter.drawEllipse(r);
      break;
    case Mark::None:
      break;
  }
  painter.restore();
}

void PaintFrame(QPainter &painter, const Layout &layout, const ReportDocument &document, int page,
                int pageCount) {
  const double w = layout.width();
  const QFont title = layout.titleFont();
  const QFont body = layout.bodyFont();
  const double th = layout.lineHeight(title);
  const double bh = layout.lineHeight(body);
  painter.setPen(Qt::black);
  painter.setFont(title);
  painter.drawText(QRectF(0, 0, w, th), Qt::AlignLeft | Qt::AlignVCenter, document.title);
  painter.setFont(body);
  QString publisher = document.publisher;
  if (!document.publisherSite.isEmpty())
    publisher += QStringLiteral("   ") + document.publisherSite;
  painter.drawText(QRectF(0, th, w, bh), Qt::AlignLeft | Qt::AlignVCenter, publisher);
  painter.drawText(QRectF(0, th, w, bh), Qt::AlignRight | Qt::AlignVCenter, document.updateText);
  const double headerLine = th + bh + layout.headerHeight() - th - bh - 1;
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(QPointF(0, headerLine), QPointF(w, headerLine));

  const QFont small = layout.smallFont();
  const double sh = layout.lineHeight(small);
  const double footerTop = layout.height() - sh;
  painter.drawLine(QPointF(0, footerTop - 2), QPointF(w, footerTop - 2));
  painter.setFont(small);
  painter.drawText(QRectF(0, footerTop, w, sh), Qt::AlignHCenter | Qt::AlignVCenter,
                   PageNumberText(page, pageCount));
}

}  // namespace

std::vector<QStringList> ReportPageTexts(const ReportDocument &document,
                                         QPagedPaintDevice &device) {
  Layout layout(document, device);
  std::vector<QStringList> texts;
  for (const Page &page : layout.run()) {
    QStringList lines;
    for (const Item &item : page)
      if (item.kind == Item::Text) lines << item.text;
    texts.push_back(lines);
  }
  return texts;
}

int RenderReport(const ReportDocument &document, QPagedPaintDevice &device,
                 const QString &markedText) {
  Layout layout(document, device);
  const std::vector<Page> pages = layout.run();
  QPainter painter(&device);
  if (!painter.isActive()) return 0;
  const int count = int(pages.size());
  for (int p = 0; p < count; ++p) {
    if (p > 0) device.newPage();
    PaintFrame(painter, layout, document, p + 1, count);
    for (const Item &item : pages[size_t(p)]) {
      switch (item.kind) {
        case Item::Text:
          // The text the preview's search found, on a yellow ground.
          if (HoldsSearchText(item.text, markedText)) painter.fillRect(item.rect, kFound);
          painter.setPen(Qt::black);
          painter.setFont(item.font);
          painter.drawText(item.rect, item.flags | Qt::AlignVCenter | Qt::TextSingleLine,
                           item.text);
          break;
        case Item::Line:
          painter.setPen(QPen(item.color, 0));
          painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
          break;
        case Item::Fill:
          painter.fillRect(item.rect, item.color);
          break;
        case Item::Picture:
          PaintMark(painter, item.rect, item.mark, item.flags);
          break;
        case Item::Image:
          PaintPicture(painter, item.rect, item.image);
          break;
      }
    }
  }
  painter.end();
  return count;
}

int WriteReportPdf(const ReportDocument &document, const QString &path) {
  QPdfWriter writer(path);
  writer.setResolution(300);
  writer.setTitle(document.title);
  writer.setCreator(document.publisher);
  ApplyReportPageLayout(document, writer);
  return RenderReport(document, writer);
}

}  // namespace report
