/*
 * Presents the group tree of GridData to Qt's views. An index carries a pointer to the GridGroup
 * that holds the item, not to the item itself, and its row counts within that holder: among
 * subgroups if it has them, else among its data rows. The lookups in both directions rest on this
 * rule. The pointers are good only until the tree is rebuilt, so a rebuild is enclosed in a model
 * reset. Edits are written to the table, and the view hears of changed cells through GridData's
 * rowChanged.
 */
#include "Common/widgets/DataGridModel.h"

#include <QFont>

#include "Common/VekError.h"
#include "Common/widgets/GridStyleMap.h"

DataGridModel::DataGridModel(GridData *data, QObject *parent)
    : QAbstractItemModel(parent), data_(data) {
  // The reset has to begin while the old groups still exist: it makes the views drop indexes that
  // point to them.
  connect(data_, &GridData::aboutToRebuild, this, &DataGridModel::beginResetModel);
  connect(data_, &GridData::rebuilt, this, &DataGridModel::endResetModel);
  // The rows of a list loading in parts come at the end (never grouped).
  connect(data_, &GridData::aboutToAppendRows, this,
          [this](int first, int last) { beginInsertRows(QModelIndex(), first, last); });
  connect(data_, &GridData::rowsAppended, this, &DataGridModel::endInsertRows);
  connect(data_, &GridData::layoutChanged, this,
          [this] { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); });
  connect(data_, &GridData::rowChanged, this, [this](int row) {
    const QModelIndex first = indexOfRow(row, 0);
    // A row outside the shown ones has no index and nothing to repaint.
    if (!first.isValid()) return;
    emit dataChanged(first, first.siblingAtColumn(columnCount() - 1));
    // The summaries of the groups above the row change with it.
    for (const GridGroup *g = data_->groupOfRow(row); g && g->level >= 0; g = g->parent) {
      // For a row in a group of level 1 this refreshes that group and then its parent of level 0.
      // The loop ends before the root, which has no line in the view.
      const QModelIndex gi = indexOfGroup(g);
      emit dataChanged(gi, gi.siblingAtColumn(columnCount() - 1));
    }
  });
}

void DataGridModel::setImages(const QList<QIcon> &images) {
  images_ = images;
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataGridModel::setColumnImages(const QString &column, const QList<QIcon> &images) {
  // Stored under the column's own name, the key cellData() looks up, rather than under the
  // caller's spelling. An unknown column is ignored.
  if (const GridColumn *c = data_->column(column)) columnImages_.insert(c->name, images);
}

// ---------------------------------------------------------------- structure

GridGroup *DataGridModel::childrenOf(const QModelIndex &parent) const {
  // Finds the group whose content lies below an index: the root for the invalid index, otherwise
  // the holder's child at that row. A data row gives null, as nothing lies below it.
  const GridGroup &root = data_->root();
  if (!parent.isValid()) return const_cast<GridGroup *>(&root);
  auto *holder = static_cast<GridGroup *>(parent.internalPointer());
  if (!holder->hasSubgroups() || parent.row() >= int(holder->children.size())) return nullptr;
  return holder->children[size_t(parent.row())].get();
}

bool DataGridModel::isGroup(const QModelIndex &index) const {
  if (!index.isValid()) return false;
  // A holder has either subgroups or data rows, never a mix in this model, so looking at the
  // holder is enough to tell what the item is.
  return static_cast<GridGroup *>(index.internalPointer())->hasSubgroups();
}

const GridGroup *DataGridModel::group(const QModelIndex &index) const {
  if (!isGroup(index)) return nullptr;
  auto *holder = static_cast<GridGroup *>(index.internalPointer());
  return holder->children[size_t(index.row())].get();
}

int DataGridModel::gridRow(const QModelIndex &index) const {
  if (!index.isValid() || isGroup(index)) return -1;
  // Rows in a holder count from its first grid row: with first = 10, item 3 is grid row 13.
  return static_cast<GridGroup *>(index.internalPointer())->first + index.row();
}

int DataGridModel::record(const QModelIndex &index) const {
  const int row = gridRow(index);
  return row < 0 ? -1 : data_->recordAt(row);
}

// The reverse of gridRow(): grid row 13 in a group with first = 10 becomes item 3 of that group.
// Without groups the holder is the root.
QModelIndex DataGridModel::indexOfRow(int row, int column) const {
  if (row < 0 || row >= data_->shownRowCount() || column < 0 || column >= columnCount()) return {};
  const GridGroup *g = data_->groupOfRow(row);
  return createIndex(row - g->first, column, const_cast<GridGroup *>(g));
}

QModelIndex DataGridModel::indexOfGroup(const GridGroup *group, int column) const {
  // The root has no parent and gets the invalid index, which is how Qt names the top of a tree.
  if (!group || !group->parent) return {};
  return createIndex(group->row, column, group->parent);
}

QModelIndex DataGridModel::index(int row, int column, const QModelIndex &parent) const {
  if (row < 0 || column < 0 || column >= columnCount()) return {};
  // Children hang under column 0 only, as is usual for tree models; rowCount() keeps to the same
  // rule.
  if (parent.isValid() && parent.column() != 0) return {};
  GridGroup *holder = childrenOf(parent);
  if (!holder) return {};
  const int rows = holder->hasSubgroups() ? int(holder->children.size()) : holder->count;
  if (row >= rows) return {};
  return createIndex(row, column, holder);
}

QModelIndex DataGridModel::parent(const QModelIndex &child) const {
  if (!child.isValid()) return {};
  auto *holder = static_cast<GridGroup *>(child.internalPointer());
  // The holder is itself the parent item, so its index is made from its own row and its own
  // holder. For the second subgroup of a top group that is row 1 with the top group as pointer.
  // Items held by the root are at top level.
  if (!holder->parent) return {};
  return createIndex(holder->row, 0, holder->parent);
}

int DataGridModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  const GridGroup *holder = childrenOf(parent);
  if (!holder) return 0;
  return holder->hasSubgroups() ? int(holder->children.size()) : holder->count;
}

int DataGridModel::columnCount(const QModelIndex &) const {
  // One more than the data columns, for the indent column at 0.
  return data_->columnCount() + 1;
}

bool DataGridModel::hasChildren(const QModelIndex &parent) const {
  return rowCount(parent) > 0;
}

// ---------------------------------------------------------------- data

QVariant DataGridModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid()) return {};
  // Groups are sorted out first, since gridRow() gives -1 for them and the cell code below needs a
  // real row.
  if (const GridGroup *g = group(index)) return groupData(*g, index.column(), role);
  const int row = gridRow(index);
  // These roles are answered before the column test, so the indent column of a data row also tells
  // its record.
  if (role == RecordRole) return data_->recordAt(row);
  if (role == GridRowRole) return row;
  if (role == IsGroupRole) return false;
  if (index.column() == 0) return {};
  return cellData(row, logicalColumn(index.column()), role);
}

QVariant DataGridModel::groupData(const GridGroup &group, int column, int role) const {
  switch (role) {
    case IsGroupRole:
      return true;
    case RecordRole:
    case GridRowRole:
      return -1;
    case GroupLevelRole:
      return group.level;
    case GroupTextRole:
      // The text is given for column 0 only, so it exists once in a group row. Qt::DisplayRole
      // falls to the default and stays empty.
      return column == 0 ? data_->groupText(group) : QVariant();
    case StyleRole:
      return QVariant::fromValue(data_->groupRowStyle());
    case Qt::ForegroundRole:
      return GridStyleForeground(data_->groupRowStyle());
    case Qt::FontRole:
      return GridStyleFont(data_->groupRowStyle());
    case Qt::ToolTipRole:
      return column == 0 ? data_->groupText(group) : QVariant();
    default:
      return {};
  }
}

QVariant DataGridModel::cellData(int row, int logical, int role) const {
  const GridColumn &c = data_->columns().at(logical);
  const int rec = data_->recordAt(row);
  switch (role) {
    case Qt::DisplayRole:
      // The state of a check mark goes out through Qt::CheckStateRole; a text here would be drawn
      // beside the box.
      if (c.kind == GridDisplayKind::CheckMark) return {};
      if (c.kind == GridDisplayKind::Image && !c.imageWithText) return {};
      return data_->displayText(rec, logical);
    case Qt::EditRole:
    case ValueRole:
      return data_->value(rec, logical);
    case Qt::CheckStateRole:
      if (c.kind != GridDisplayKind::CheckMark) return {};
      return data_->isChecked(rec, logical) ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole: {
      if (c.kind != GridDisplayKind::Image) return {};
      const int image = data_->imageIndex(rec, logical);
      // A column's own list replaces the common one entirely: with two icons in it, image index 2
      // gives no icon even if images_ has more.
      const QList<QIcon> &list = columnImages_.contains(c.name) ? columnImages_[c.name] : images_;
      return image >= 0 && image < list.size() ? QVariant(list.at(image)) : QVariant();
    }
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(data_->alignment(logical));
    case Qt::ForegroundRole:
      return GridStyleForeground(data_->cellStyle(rec, logical));
    case Qt::BackgroundRole:
      return GridStyleBackground(data_->cellStyle(rec, logical));
    case Qt::FontRole:
      return GridStyleFont(data_->cellStyle(rec, logical));
    case StyleRole:
      return QVariant::fromValue(data_->cellStyle(rec, logical));
    case DisplayKindRole:
      return int(c.kind);
    case LinkRole:
      return c.kind == GridDisplayKind::Hyperlink ? data_->linkTarget(rec, logical) : QVariant();
    case ColumnNameRole:
      return c.name;
    default:
      return {};
  }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section <= 0 || section >= columnCount()) {
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole) return QString();
    return {};
  }
  const int logical = logicalColumn(section);
  const GridColumn &c = data_->columns().at(logical);
  switch (role) {
    case Qt::DisplayRole:
      return data_->caption(logical);
    case ColumnNameRole:
      return c.name;
    case Qt::ToolTipRole: {
      const QString filter = data_->columnFilter(c.name);
      return filter.isEmpty() ? QVariant() : QVariant(QStringLiteral("Filtro: ") + filter);
    }
    // An italic caption marks a filtered column, and the tooltip tells the filter text.
    case Qt::FontRole: {
      if (data_->columnFilter(c.name).isEmpty()) return {};
      QFont font;
      font.setItalic(true);
      return font;
    }
    default:
      return {};
  }
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex &index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (isGroup(index) || index.column() == 0) return f;
  // Lets the view skip asking for children of data cells.
  f |= Qt::ItemNeverHasChildren;
  const int logical = logicalColumn(index.column());
  if (!data_->isEditable(logical)) return f;
  const GridDisplayKind kind = data_->columns().at(logical).kind;
  // A check mark is toggled in place and doesn't get the editable flag, which would open a text
  // editor over it.
  if (kind == GridDisplayKind::CheckMark) return f | Qt::ItemIsUserCheckable;
  if (kind == GridDisplayKind::Text || kind == GridDisplayKind::Button)
    return f | Qt::ItemIsEditable;
  // Other kinds, such as images and links, get no editor even in an editable column.
  return f;
}

bool DataGridModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || isGroup(index) || index.column() == 0) return false;
  const int logical = logicalColumn(index.column());
  if (!data_->isEditable(logical)) return false;
  const GridColumn &c = data_->columns().at(logical);
  QVariant newValue;
  // The role must fit the kind of cell: check marks take only a check state, stored as true or
  // false, and other cells only an edited value.
  if (role == Qt::CheckStateRole && c.kind == GridDisplayKind::CheckMark)
    newValue = value.toInt() == Qt::Checked;
  else if (role == Qt::EditRole && c.kind != GridDisplayKind::CheckMark)
    newValue = value;
  else
    return false;
  MemTable *table = data_->table();
  const int rec = record(index);
  Field *field = table->findField(c.fieldName);
  if (!field || rec < 0) return false;
  try {
    // The field writes to the table's current record, so the cursor has to be on the edited row
    // first. A record already in edit is not opened a second time.
    table->moveTo(rec);
    if (!table->isEditing()) table->edit();
    field->setValue(newValue);
    table->post();
  } catch (const VekError &e) {
    // A refused value would otherwise leave the record in edit. The test is needed because
    // moveTo() or edit() may have failed before editing began.
    if (table->isEditing()) table->cancel();
    emit editFailed(e.message());
    return false;
  }
  return true;
}

void DataGridModel::sort(int column, Qt::SortOrder order) {
  // The indent column and numbers out of range, such as Qt's -1 for no sorting, clear the sort
  // order.
  if (column <= 0 || column >= columnCount()) {
    data_->setSortOrder({});
    return;
  }
  data_->sortBy(data_->columns().at(logicalColumn(column)).name, order);
}
