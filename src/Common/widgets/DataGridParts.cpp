/*
 * Draws the parts of a data grid and turns clicks on its cells into signals. The header, tree view
 * and delegate ask the model for titles, roles and texts on every paint or event, so the view
 * state kept here is little more than the empty text. The footer reads its summaries from the
 * GridData behind the model but takes its positions from the view's header, so both must belong to
 * the same grid. Painting and hit testing share one calculation: shownText serves the painted
 * title and its tooltip, and buttonRect serves the drawn button and the click.
 */
#include "Common/widgets/DataGridParts.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeaderV2>
#include <QToolTip>

#include "Common/widgets/DataGridModel.h"

namespace {

// Room above and below a check box in its row.
constexpr int kCheckBoxRowMargin = 4;

// An index whose model returns nothing for the role counts as plain text, so the delegate falls
// back to the standard painting and click handling.
GridDisplayKind kindOf(const QModelIndex &index) {
  const QVariant kind = index.data(DataGridModel::DisplayKindRole);
  return kind.isValid() ? GridDisplayKind(kind.toInt()) : GridDisplayKind::Text;
}

}  // namespace

// ---------------------------------------------------------------- GridHeaderView

GridHeaderView::GridHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {
  setTextElideMode(Qt::ElideRight);
}

QString GridHeaderView::fullText(int logicalIndex) const {
  return model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString()
                 : QString();
}

// Measures with a rectangle at the origin, since only the section's size affects the cut. The
// style decides how much of the section is left for the label.
QString GridHeaderView::shownText(int logicalIndex) const {
  QStyleOptionHeaderV2 option;
  initStyleOption(&option);
  initStyleOptionForIndex(&option, logicalIndex);
  option.rect = QRect(0, 0, sectionSize(logicalIndex), height());
  // A sorted or pressed title may be painted bold: measure with that font.
  QFont font = this->font();
  if (option.state & QStyle::State_On) font.setBold(true);
  const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
  // Two pixels are held back from the label, so an 80 pixel label gives the text 78. The lower
  // bound keeps a very narrow section from passing a negative width.
  return QFontMetrics(font).elidedText(fullText(logicalIndex), Qt::ElideRight,
                                       std::max(0, label.width() - 2));
}

QString GridHeaderView::toolTipText(int logicalIndex) const {
  QStringList lines;
  const QString title = fullText(logicalIndex);
  // The cut is detected by comparing texts: "Customer" shown as "Cust…" differs and is listed,
  // while a title that fits adds no line.
  if (!title.isEmpty() && shownText(logicalIndex) != title) lines << title;
  if (model()) {
    const QString own =
        model()->headerData(logicalIndex, orientation(), Qt::ToolTipRole).toString();
    if (!own.isEmpty()) lines << own;
  }
  return lines.join(QLatin1Char('\n'));
}

void GridHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
  if (!rect.isValid()) return;
  QStyleOptionHeaderV2 option;
  initStyleOption(&option);
  initStyleOptionForIndex(&option, logicalIndex);
  option.rect = rect;
  // Replaces the full title set by initStyleOptionForIndex, so that what is painted is exactly
  // what toolTipText compares against.
  option.text = shownText(logicalIndex);
  option.textElideMode = Qt::ElideNone;  // cut above, the same way as measured
  const QPointF brushOrigin = painter->brushOrigin();
  // Patterned brushes start at the section's own corner. The old origin is put back below because
  // the painter goes on to other sections.
  painter->setBrushOrigin(rect.topLeft());
  style()->drawControl(QStyle::CE_Header, &option, painter, this);
  painter->setBrushOrigin(brushOrigin);
}

// Answers tooltip events itself, because the base class would show the model's tooltip without the
// cut title.
bool GridHeaderView::viewportEvent(QEvent *event) {
  if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
  const auto *help = static_cast<QHelpEvent *>(event);
  // Past the last section this is -1, which leads to an empty text.
  const int logical = logicalIndexAt(help->pos());
  const QString text = logical >= 0 ? toolTipText(logical) : QString();
  if (text.isEmpty()) {
    // Removes a tooltip still showing from a neighbouring section.
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this);
  }
  return true;
}

// ---------------------------------------------------------------- GridTreeView

GridTreeView::GridTreeView(QWidget *parent) : QTreeView(parent) {
  setHeader(new GridHeaderView(this));
  // The view then gives all rows one height instead of measuring each, so a size hint that
  // differed from row to row would have no effect.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(true);
  setRootIsDecorated(false);
  setItemsExpandable(true);
  setAlternatingRowColors(false);
}

void GridTreeView::setEmptyText(const QString &text) {
  emptyText_ = text;
  viewport()->update();
}

QString GridTreeView::shownEmptyText() const {
  // Counts top-level rows, so a grid whose groups are all collapsed does not count as empty.
  // Without a model nothing is shown either.
  return model() && model()->rowCount() == 0 ? emptyText_ : QString();
}

void GridTreeView::paintEvent(QPaintEvent *event) {
  QTreeView::paintEvent(event);
  const QString text = shownEmptyText();
  if (text.isEmpty()) return;
  // Opened only after the base class has finished its own painting of the viewport, so the text
  // lies on top of the empty background.
  QPainter painter(viewport());
  painter.setPen(palette().placeholderText().color());
  painter.drawText(viewport()->rect().adjusted(12, 12, -12, -12),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void GridTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const {
  if (!index.data(DataGridModel::IsGroupRole).toBool()) {
    QTreeView::drawRow(painter, option, index);
    return;
  }
  // Group rows: a shaded band across the row, the branch of the indent
  // column, and the group text from the branch to the right edge.
  const bool selected =
      selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
  painter->save();
  // The band goes down before the base class draws the row; filling afterwards would cover the
  // branch.
  painter->fillRect(option.rect, selected ? palette().highlight() : palette().alternateBase());
  painter->restore();
  QTreeView::drawRow(painter, option, index);

  const int level = index.data(DataGridModel::GroupLevelRole).toInt();
  // With an indentation of 20 and column 0 at position 0, a level 1 group starts its text at 0 +
  // 20 * 2 + 2 = 42. The section position makes the text follow horizontal scrolling, while its
  // right end stays at the viewport's edge.
  const int x = header()->sectionViewportPosition(0) + indentation() * (level + 1) + 2;
  const QRect textRect(x, option.rect.top(), viewport()->width() - x, option.rect.height());
  painter->save();
  const QVariant font = index.data(Qt::FontRole);
  // Set before the text is elided below, since the cut is measured with the painter's current
  // font.
  if (font.isValid()) painter->setFont(font.value<QFont>());
  const QVariant brush = index.data(Qt::ForegroundRole);
  // Selection wins over the model's colour, which might be unreadable on the highlight.
  if (selected)
    painter->setPen(palette().highlightedText().color());
  else if (brush.isValid())
    painter->setPen(brush.value<QBrush>().color());
  else
    painter->setPen(palette().text().color());
  const QString text = index.data(DataGridModel::GroupTextRole).toString();
  painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
  painter->restore();
}

// ---------------------------------------------------------------- DataGridDelegate

QRect DataGridDelegate::buttonRect(const QRect &cell) {
  // As wide as the cell is high, but at least 16 and never wider than the cell. A cell 100 wide
  // and 20 high from x = 0 gives 20, covering 80 to 99; the + 1 below is needed because
  // QRect::right() is the last pixel inside.
  const int w = std::min(cell.width(), std::max(16, cell.height()));
  return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void DataGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
  const GridDisplayKind kind = kindOf(index);
  if (kind == GridDisplayKind::Hyperlink) {
    QStyleOptionViewItem o = option;
    o.font.setUnderline(true);
    // A colour given by the model takes precedence over the link colour.
    if (!index.data(Qt::ForegroundRole).isValid())
      o.palette.setColor(QPalette::Text, option.palette.color(QPalette::Link));
    QStyledItemDelegate::paint(painter, o, index);
    return;
  }
  if (kind != GridDisplayKind::Button) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem o = option;
  const QRect button = buttonRect(option.rect);
  // The cell's own content ends just left of the button, so long text is cut there instead of
  // running under it.
  o.rect.setRight(button.left() - 1);
  QStyledItemDelegate::paint(painter, o, index);
  QStyleOptionButton b;
  b.rect = button;
  b.text = QStringLiteral("…");
  b.state = QStyle::State_Enabled | QStyle::State_Raised;
  const QWidget *widget = option.widget;
  QStyle *style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_PushButton, &b, painter, widget);
}

QSize DataGridDelegate::sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const QWidget *widget = option.widget;
  const QStyle *style = widget ? widget->style() : QApplication::style();
  const int checkBox = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
  // With an indicator of 16 the row is at least 20 high, and a taller text keeps its own height.
  size.setHeight(std::max(size.height(), checkBox + kCheckBoxRowMargin));
  return size;
}

bool DataGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::LeftButton) {
      const GridDisplayKind kind = kindOf(index);
      // A click beside the button falls through to the base class. Returning true keeps a handled
      // click from reaching it.
      if (kind == GridDisplayKind::Button &&
          buttonRect(option.rect).contains(mouse->position().toPoint())) {
        emit buttonClicked(index);
        return true;
      }
      // The whole cell reacts, not just the letters, but a cell without text has no link to
      // follow.
      if (kind == GridDisplayKind::Hyperlink && option.rect.contains(mouse->position().toPoint()) &&
          !index.data(Qt::DisplayRole).toString().isEmpty()) {
        emit linkClicked(index);
        return true;
      }
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// ---------------------------------------------------------------- GridFooter

GridFooter::GridFooter(QTreeView *view, DataGridModel *model, QWidget *parent)
    : QWidget(parent), view_(view), model_(model) {
  setObjectName(QStringLiteral("footer"));
  // Positions are worked out afresh in cells() at each paint, so a repaint is enough after a
  // resize, a move or a scroll.
  connect(view_->header(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
  connect(view_->header(), &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          qOverload<>(&QWidget::update));
}

QSize GridFooter::sizeHint() const {
  return QSize(100, fontMetrics().height() + 8);
}

QList<GridFooter::Cell> GridFooter::cells() const {
  QList<Cell> cells;
  const GridData *data = model_->gridData();
  const QHeaderView *header = view_->header();
  // The geometry rather than the rect, because its left edge carries the viewport's offset inside
  // the view, such as a frame, into footer coordinates. This relies on the footer and the view
  // sharing a left edge.
  const QRect viewport = view_->viewport()->geometry();
  const QFontMetrics metrics = fontMetrics();
  for (int logical = 0; logical < data->columnCount(); ++logical) {
    const int section = DataGridModel::modelColumn(logical);
    if (header->isSectionHidden(section)) continue;
    const QString text = data->footerText(logical);
    if (text.isEmpty()) continue;
    // Three pixels are left free on each side: a section at 100, 80 wide, in a viewport starting
    // at 1 gives a cell from 104, 74 wide.
    QRect cell(viewport.left() + header->sectionViewportPosition(section) + 3, 0,
               header->sectionSize(section) - 6, height());
    Qt::Alignment alignment = data->alignment(logical) & Qt::AlignHorizontal_Mask;
    // A count whose column shows too little of it (scrolled away, or only a
    // sliver at an edge) is written at the footer's left edge instead.
    const int shown = (cell & QRect(viewport.left(), 0, viewport.width(), height())).width();
    // A text needing 70 pixels stays put while 74 are visible, and counts as out of sight once
    // scrolling leaves only 30.
    const bool outOfSight = shown < metrics.horizontalAdvance(text);
    if (outOfSight && data->columns().at(logical).footerSummary.kind == SummaryKind::Count) {
      cell = QRect(viewport.left() + 3, 0,
                   std::min(metrics.horizontalAdvance(text) + 6, std::max(0, viewport.width() - 6)),
                   height());
      alignment = Qt::AlignLeft;
    }
    cells.append({metrics.elidedText(text, Qt::ElideRight, cell.width()), cell, alignment});
  }
  return cells;
}

void GridFooter::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().mid().color());
  painter.drawLine(rect().topLeft(), rect().topRight());
  painter.setPen(palette().windowText().color());
  // The fill takes back the three pixel margins of cells() and starts at y = 1, which spares the
  // separator line at the top.
  for (const Cell &cell : cells()) {
    // A count pinned to the left edge covers what scrolled under it.
    painter.fillRect(cell.rect.adjusted(-3, 1, 3, 0), palette().window());
    painter.drawText(cell.rect, int(cell.alignment) | Qt::AlignVCenter | Qt::TextSingleLine,
                     cell.text);
  }
}
