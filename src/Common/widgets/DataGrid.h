#pragma once
// The data grid of every list: a tree view over a memory table with
// sorting by header click, grouping with group rows and summaries, a footer
// of column summaries, grid-side column filters, check marks, images,
// buttons and links in cells, and a current row that follows the table's
// cursor both ways (moving in the grid moves the cursor, so sheets bound to
// the table follow; moving the cursor selects the row in the grid).
//
// The columns, colour rules and groups are declared on the data side; see
// Common/GridData.h for how a page declares them. The widget adds what only
// a screen has: images, the header menu, clicks.
//
// Header: a click sorts by the column (again: the other way), Shift+click
// adds the column to the sort; the context menu sorts, groups and ungroups,
// filters the column by a text (every word contained in the cell text),
// clears the filters and expands or collapses the groups. Columns can be
// dragged and resized; the grid's data keeps the order and the widths
// (the layouts of Common/GridLayout.h).
#include <QIcon>
#include <QList>
#include <QWidget>
#include <functional>

#include "Common/GridData.h"

class QTreeView;
class QModelIndex;
class QAction;

class DataGridModel;
class DataGridDelegate;
class GridFooter;

class DataGrid : public QWidget {
  Q_OBJECT
 public:
  explicit DataGrid(QWidget *parent = nullptr);
  ~DataGrid() override;

  GridData &data() { return *data_; }
  const GridData &data() const { return *data_; }
  DataGridModel *model() const { return model_; }
  QTreeView *view() const { return view_; }

  void setTable(MemTable *table) { data_->setTable(table); }  // the cursor follows too
  MemTable *table() const { return data_->table(); }
  GridColumn &addColumn(GridColumn column) { return data_->addColumn(std::move(column)); }
  GridColumn *column(const QString &name) { return data_->column(name); }

  // Images of Image cells (index = the image index of the cell).
  void setImages(const QList<QIcon> &images);
  void setColumnImages(const QString &column, const QList<QIcon> &images);

  // The footer shows when a visible column has a footer summary, unless
  // switched off here.
  void setFooterEnabled(bool enabled);
  // Header menu with sorting, grouping and the column filters (on by default).
  void setHeaderMenuEnabled(bool enabled) { headerMenuEnabled_ = enabled; }

  void expandAll();
  void collapseAll();

  // The table's current record (-1 when none).
  int currentRecord() const;
  // Moves the table's cursor and the grid's current row to the record.
  void setCurrentRecord(int record);
  // The position of the current record among the shown data rows (-1 when
  // none), and a move to the data row at a position (nothing when out of
  // range): the record navigators of the dialogs.
  int currentDataRow() const;
  void moveToDataRow(int row);
  // First/prior enabled above the first row, next/last below the last.
  void enableNavigator(QAction *first, QAction *prior, QAction *next, QAction *last) const;
  // Makes the grid's current row the table's current record now (it also
  // happens by itself shortly after every reload).
  void syncCurrentFromTable();

 signals:
  // The grid's current data row changed (after the table's cursor moved).
  void currentRecordChanged(int record);
  // Double click on a data row.
  void recordActivated(int record);
  // The button of a Button cell.
  void buttonClicked(int record, const QString &column);
  // A click on a data cell: its record, column and place in the grid's
  // coordinates.
  void cellClicked(int record, const QString &column, const QRect &cell);
  // A Hyperlink cell; the target was opened with ShellOpen when the column
  // opens links.
  void linkClicked(int record, const QString &column, const QString &target);
  // A value refused while editing a cell (VekError message).
  void errorOccurred(const QString &message);

 private:
  void applyLayout();
  void readLayoutFromHeader();
  void updateIndentColumn();
  void updateFooter();
  void updateSortIndicator();
  void scheduleSync();
  void onViewCurrentChanged(const QModelIndex &current);
  void onTableCurrentChanged(int record);
  void onHeaderClicked(int section);
  void showHeaderMenu(const QPoint &pos);
  QString columnNameOf(const QModelIndex &index) const;

  GridData *data_;
  DataGridModel *model_;
  QTreeView *view_;
  DataGridDelegate *delegate_;
  GridFooter *footer_;
  QMetaObject::Connection cursorConnection_;
  QMetaObject::Connection loadConnection_;
  QMetaObject::Connection failConnection_;
  bool firstRowPending_ = false;
  bool footerEnabled_ = true;
  bool headerMenuEnabled_ = true;
  bool applyingLayout_ = false;
  bool syncing_ = false;
  bool syncPending_ = false;
};

// A grid with its object name and its columns as `define` declares them,
// showing the table (none: set later).
DataGrid *CreateGrid(const QString &name, const std::function<void(GridData &)> &define,
                     MemTable *table, QWidget *parent);
