#pragma once
// The pieces a DataGrid is made of: the tree view that paints group rows
// across the whole row, the cell delegate that draws buttons and links and
// reports clicks on them, and the footer with the column summaries.
#include <QHeaderView>
#include <QList>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

class DataGridModel;

// The column titles of a grid: a title wider than its column ends in "…",
// and its tooltip then gives the whole title (above the model's own tooltip,
// the column filter).
class GridHeaderView : public QHeaderView {
  Q_OBJECT
 public:
  explicit GridHeaderView(QWidget *parent = nullptr);

  // The title as painted in the section's present width.
  QString shownText(int logicalIndex) const;
  // The tooltip of the section: the whole title when it is cut, and the
  // model's tooltip; empty when there is nothing to add.
  QString toolTipText(int logicalIndex) const;

 protected:
  void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
  bool viewportEvent(QEvent *event) override;

 private:
  QString fullText(int logicalIndex) const;
};

class GridTreeView : public QTreeView {
  Q_OBJECT
 public:
  explicit GridTreeView(QWidget *parent = nullptr);

  // A line written in the middle of the grid while it has no rows: why it
  // is empty and what to do (empty: nothing written).
  void setEmptyText(const QString &text);
  QString emptyText() const { return emptyText_; }
  // The line as it shows now: the empty text while there are no rows.
  QString shownEmptyText() const;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

 private:
  QString emptyText_;
};

class DataGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit DataGridDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  // Every row is at least as high as a check box, so that a column of check
  // marks shows them whole.
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

  // The button area at the right edge of a Button cell.
  static QRect buttonRect(const QRect &cell);

 signals:
  void buttonClicked(const QModelIndex &index);
  void linkClicked(const QModelIndex &index);
};

// Footer summaries painted under their columns, following the header's
// section positions and the horizontal scrolling. A count ("Record: n")
// tells of the whole list: when its column is scrolled out of sight it stays
// at the footer's left edge.
class GridFooter : public QWidget {
  Q_OBJECT
 public:
  struct Cell {
    QString text;  // as painted (elided to the rectangle)
    QRect rect;
    Qt::Alignment alignment;
  };

  GridFooter(QTreeView *view, DataGridModel *model, QWidget *parent = nullptr);
  QSize sizeHint() const override;
  // The summaries and where they are painted now.
  QList<Cell> cells() const;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QTreeView *view_;
  DataGridModel *model_;
};
