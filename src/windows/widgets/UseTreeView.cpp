/*
 * Keeps a tree and a table on the same record, in both directions. A table reset only marks the
 * tree as out of date; the rebuild then makes the items, indexes them by node id, hangs them under
 * their parents and ends by selecting the table's record. The flag syncing_ is shared by both
 * directions and stops a change made by one side from coming back from the other.
 */
#include "windows/widgets/UseTreeView.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTimer>

#include "Common/MemTable.h"
#include "Common/VekError.h"
#include "windows/MessageSeam.h"

namespace {

constexpr int kNodeIdRole = Qt::UserRole + 1;

}  // namespace

UseTreeView::UseTreeView(const QString &objectName, QWidget *parent)
    : QTreeView(parent), model_(new QStandardItemModel(this)) {
  setObjectName(objectName);
  setModel(model_);
  setHeaderHidden(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) { nodeChosen(current); });
}

void UseTreeView::setTable(MemTable *table) {
  if (table_) disconnect(table_, nullptr, this, nullptr);
  table_ = table;
  if (table_) {
    connect(table_, &MemTable::dataReset, this, &UseTreeView::scheduleRebuild);
    connect(table_, &MemTable::currentChanged, this, &UseTreeView::followTable);
  }
  rebuild();
}

int UseTreeView::currentNodeId() const {
  // After a reset the items still show the old rows until the rebuild runs, so a pending one is
  // done now, before the id is read.
  if (rebuildPending_) const_cast<UseTreeView *>(this)->rebuild();
  const QModelIndex index = currentIndex();
  return index.isValid() ? index.data(kNodeIdRole).toInt() : 0;
}

void UseTreeView::scheduleRebuild() {
  if (rebuildPending_) return;
  rebuildPending_ = true;
  QTimer::singleShot(0, this, [this] {
    // The rebuild may have run since the timer was set, through followTable, currentNodeId or
    // setTable; the flag is then false and the work is not done twice.
    if (rebuildPending_) rebuild();
  });
}

void UseTreeView::rebuild() {
  rebuildPending_ = false;
  // Clearing the model can change the current index, and nodeChosen must not move the table's
  // cursor for that.
  syncing_ = true;
  model_->clear();
  items_.clear();
  if (table_ && table_->isOpen()) {
    const int id = table_->fieldIndex(QStringLiteral("ID_NODO"));
    const int parent = table_->fieldIndex(QStringLiteral("ID_NODO_PADRE"));
    const int text = table_->fieldIndex(QStringLiteral("TESTO"));
    // Items are made in a first pass and placed in a second, so a child may come before its parent
    // in the table.
    QList<QPair<QStandardItem *, int>> nodes;
    for (int r = 0; r < table_->recordCount(); ++r) {
      auto *item = new QStandardItem(table_->recordValue(r, text).toString());
      const int nodeId = table_->recordValue(r, id).toInt();
      item->setData(nodeId, kNodeIdRole);
      items_.insert(nodeId, item);
      nodes.append({item, table_->recordValue(r, parent).toInt()});
    }
    QHash<int, int> parentOf;
    for (const auto &[item, parentId] : nodes)
      parentOf.insert(item->data(kNodeIdRole).toInt(), parentId);
    // Children go under their parent in table order; a parent that is not
    // in the tree, or a chain of parents that comes back to the node, leaves
    // the node at the top.
    const auto inCycle = [&parentOf](int nodeId) {
      int step = parentOf.value(nodeId);
      // The bound on depth ends a walk caught in a loop that does not pass through this node. With
      // 1 under 2, 2 under 1 and 3 under 1, nodes 1 and 2 go to the top, while 3 walks 1, 2, 1, 2,
      // gives false and stays under 1.
      for (int depth = 0; depth <= parentOf.size() && parentOf.contains(step); ++depth) {
        if (step == nodeId) return true;
        step = parentOf.value(step);
      }
      return false;
    };
    for (const auto &[item, parentId] : nodes) {
      QStandardItem *parentItem = items_.value(parentId, nullptr);
      if (parentItem && inCycle(item->data(kNodeIdRole).toInt())) parentItem = nullptr;
      (parentItem ? parentItem : model_->invisibleRootItem())->appendRow(item);
    }
  }
  // Cleared before followTable, which returns at once while the flag is set.
  syncing_ = false;
  followTable();
}

void UseTreeView::followTable() {
  if (rebuildPending_) {
    rebuild();  // ends by following the table
    return;
  }
  if (syncing_ || !table_ || table_->currentRecord() < 0) return;
  const int nodeId =
      table_->recordValue(table_->currentRecord(), QStringLiteral("ID_NODO")).toInt();
  QStandardItem *item = items_.value(nodeId, nullptr);
  if (!item) return;
  syncing_ = true;
  const QModelIndex index = model_->indexFromItem(item);
  setCurrentIndex(index);
  scrollTo(index);
  syncing_ = false;
}

void UseTreeView::nodeChosen(const QModelIndex &index) {
  if (syncing_ || !table_ || !index.isValid()) return;
  syncing_ = true;
  table_->locate(QStringLiteral("ID_NODO"), index.data(kNodeIdRole));
  syncing_ = false;
}

void RebuildTreeView(UseTreeView *view, MemTable &table, const std::function<void()> &rebuild) {
  view->setTable(nullptr);
  try {
    rebuild();
  } catch (const std::exception &error) {
    view->setTable(&table);
    MsgErrore(ErrorText(error));
    return;
  }
  view->setTable(&table);
}
