#pragma once
// The tree view of a use tree table (TvPr over TmpTvPr, TvPa over TmpTvPa):
// nodes keyed by ID_NODO under their ID_NODO_PADRE (0, null or a missing
// parent make a top-level node), text TESTO. Choosing a node makes its
// record current; moving the table's cursor selects the node. The nodes are
// rebuilt once per burst of table resets, when control returns to the event
// loop (or earlier, when the table's cursor moves).
#include <QHash>
#include <QPointer>
#include <QTreeView>
#include <functional>

class MemTable;
class QStandardItem;
class QStandardItemModel;

class UseTreeView : public QTreeView {
  Q_OBJECT
 public:
  explicit UseTreeView(const QString &objectName, QWidget *parent = nullptr);

  // Shows the table (nullptr detaches it, as while the table is rebuilt).
  void setTable(MemTable *table);
  MemTable *table() const { return table_; }

  // The id of the selected node (0 when none).
  int currentNodeId() const;

 private:
  void scheduleRebuild();
  void rebuild();
  void followTable();
  void nodeChosen(const QModelIndex &index);

  QPointer<MemTable> table_;
  QStandardItemModel *model_;
  QHash<int, QStandardItem *> items_;
  bool syncing_ = false;
  bool rebuildPending_ = false;
};

// Rebuilds a use tree table while its view is detached ("Aggiorna"); the
// view is attached again also when the rebuild fails, whose error is then
// shown in the error box.
void RebuildTreeView(UseTreeView *view, MemTable &table, const std::function<void()> &rebuild);
