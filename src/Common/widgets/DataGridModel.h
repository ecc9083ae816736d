#pragma once
// Item model of a data grid over GridData (Common/GridData.h).
//
// Shape: without groups a flat list of data rows; with groups, group rows
// at the top (and nested) levels and the data rows under the innermost
// groups. Model column 0 is the narrow group-indent column that carries
// the tree's branches; model column c + 1 is the grid column of logical
// index c. Group rows show their text in column 0 (GroupTextRole); the
// view paints it across the row.
//
// Each index's internal pointer is the GridGroup that holds its row, so
// parent() and index() are constant time on lists of any length.
#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <QList>

#include "Common/GridData.h"

class DataGridModel : public QAbstractItemModel {
  Q_OBJECT
 public:
  enum Role {
    RecordRole = Qt::UserRole + 1,  // the table's record of a data row, -1 for group rows
    IsGroupRole,                    // true on group rows
    GroupLevelRole,                 // level of a group row (0 outermost)
    GroupTextRole,                  // text of a group row
    ValueRole,                      // the cell's value
    StyleRole,                      // the cell's GridStyle
    DisplayKindRole,                // the column's GridDisplayKind (int)
    LinkRole,                       // the link target of a hyperlink cell
    ColumnNameRole,                 // component name of the column (also on the header)
    GridRowRole,                    // the data row's index in grid order
  };

  explicit DataGridModel(GridData *data, QObject *parent = nullptr);

  GridData *gridData() const { return data_; }
  static int modelColumn(int logical) { return logical + 1; }
  static int logicalColumn(int modelColumn) { return modelColumn - 1; }

  // Images of Image cells: the grid's list, or a column's own list.
  void setImages(const QList<QIcon> &images);
  void setColumnImages(const QString &column, const QList<QIcon> &images);

  bool isGroup(const QModelIndex &index) const;
  const GridGroup *group(const QModelIndex &index) const;  // group rows only
  int record(const QModelIndex &index) const;              // -1 for group rows
  int gridRow(const QModelIndex &index) const;             // -1 for group rows
  QModelIndex indexOfRow(int gridRow, int column = 1) const;
  QModelIndex indexOfGroup(const GridGroup *group, int column = 0) const;

  QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  bool hasChildren(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // Check marks and editable text cells write through the table: the
  // cursor moves to the record, which is edited and posted. A refused value
  // (VekError) is reported through editFailed and leaves the record as it was.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 signals:
  void editFailed(const QString &message);

 private:
  // The group whose children the index's parent lists (nullptr for data rows).
  GridGroup *childrenOf(const QModelIndex &parent) const;
  QVariant groupData(const GridGroup &group, int column, int role) const;
  QVariant cellData(int gridRow, int logical, int role) const;

  GridData *data_;
  QList<QIcon> images_;
  QHash<QString, QList<QIcon>> columnImages_;
};
