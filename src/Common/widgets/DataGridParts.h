#pragma once
// The pieces a DataGrid is made of: the tree view that paints group rows
// across the whole row, the cell delegate that draws buttons and links and
// reports clicks on them, and the footer with the column summaries.
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWidget>

class DataGridModel;

class GridTreeView : public QTreeView {
  Q_OBJECT
 public:
  explicit GridTreeView(QWidget *parent = nullptr);

 protected:
  void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

class DataGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit DataGridDelegate(QObject *parent = nullptr) : QStyledItemDelegate(parent) {}

  void paint(QPainter *painter, const QStyleOptionViewItem &option,
             const QModelIndex &index) const override;
  bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

  // The button area at the right edge of a Button cell.
  static QRect buttonRect(const QRect &cell);

 signals:
  void buttonClicked(const QModelIndex &index);
  void linkClicked(const QModelIndex &index);
};

// Footer summaries painted under their columns, following the header's
// section positions and the horizontal scrolling.
class GridFooter : public QWidget {
  Q_OBJECT
 public:
  GridFooter(QTreeView *view, DataGridModel *model, QWidget *parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QTreeView *view_;
  DataGridModel *model_;
};
