#include "Common/widgets/DataGridParts.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "Common/widgets/DataGridModel.h"

namespace {

GridDisplayKind kindOf(const QModelIndex &index) {
  const QVariant kind = index.data(DataGridModel::DisplayKindRole);
  return kind.isValid() ? GridDisplayKind(kind.toInt()) : GridDisplayKind::Text;
}

}  // namespace

// ---------------------------------------------------------------- GridTreeView

GridTreeView::GridTreeView(QWidget *parent) : QTreeView(parent) {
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
  painter->fillRect(option.rect, selected ? palette().highlight() : palette().alternateBase());
  painter->restore();
  QTreeView::drawRow(painter, option, index);

  const int level = index.data(DataGridModel::GroupLevelRole).toInt();
  const int x = header()->sectionViewportPosition(0) + indentation() * (level + 1) + 2;
  const QRect textRect(x, option.rect.top(), viewport()->width() - x, option.rect.height());
  painter->save();
  const QVariant font = index.data(Qt::FontRole);
  if (font.isValid()) painter->setFont(font.value<QFont>());
  const QVariant brush = index.data(Qt::ForegroundRole);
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
  const int w = std::min(cell.width(), std::max(16, cell.height()));
  return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

void DataGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const {
  const GridDisplayKind kind = kindOf(index);
  if (kind == GridDisplayKind::Hyperlink) {
    QStyleOptionViewItem o = option;
    o.font.setUnderline(true);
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

bool DataGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() == Qt::LeftButton) {
      const GridDisplayKind kind = kindOf(index);
      if (kind == GridDisplayKind::Button &&
          buttonRect(option.rect).contains(mouse->position().toPoint())) {
        emit buttonClicked(index);
        return true;
      }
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
  connect(view_->header(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
  connect(view_->header(), &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
  connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          qOverload<>(&QWidget::update));
}

QSize GridFooter::sizeHint() const {
  return QSize(100, fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().mid().color());
  painter.drawLine(rect().topLeft(), rect().topRight());
  painter.setPen(palette().windowText().color());
  const GridData *data = model_->gridData();
  const QHeaderView *header = view_->header();
  const int offset = view_->viewport()->geometry().left();
  for (int logical = 0; logical < data->columnCount(); ++logical) {
    const int section = DataGridModel::modelColumn(logical);
    if (header->isSectionHidden(section)) continue;
    const QString text = data->footerText(logical);
    if (text.isEmpty()) continue;
    const QRect cell(offset + header->sectionViewportPosition(section) + 3, 0,
                     header->sectionSize(section) - 6, height());
    painter.drawText(cell,
                     int(data->alignment(logical) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                         Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
  }
}
