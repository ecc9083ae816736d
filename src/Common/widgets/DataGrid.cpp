/*
 * Keeps three things in step: the table's cursor, the row order and columns of GridData, and the
 * tree view. A cursor move or a load in the table is answered by a queued sync, which runs once
 * the grid has its rows, while a move in the view goes to the table at once. Two flags stop the
 * echo between the sides: syncing_ for the current row, applyingLayout_ for header moves and
 * resizes. Section 0 of the view is the indent column of the group tree, so data columns start at
 * section 1.
 */
#include "Common/widgets/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "Common/VEKUtils.h"
#include "Common/widgets/DataGridModel.h"
#include "Common/widgets/DataGridParts.h"

DataGrid::DataGrid(QWidget *parent) : QWidget(parent) {
  data_ = new GridData(this);
  model_ = new DataGridModel(data_, this);
  view_ = new GridTreeView(this);
  view_->setObjectName(QStringLiteral("view"));
  view_->setModel(model_);
  delegate_ = new DataGridDelegate(view_);
  view_->setItemDelegate(delegate_);
  footer_ = new GridFooter(view_, model_, this);
  footer_->hide();

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_);
  layout->addWidget(footer_);

  QHeaderView *header = view_->header();
  header->setSectionsMovable(true);
  header->setFirstSectionMovable(false);
  header->setStretchLastSection(false);
  header->setSectionsClickable(true);
  header->setSortIndicatorShown(false);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
  connect(header, &QHeaderView::customContextMenuRequested, this, &DataGrid::showHeaderMenu);
  connect(header, &QHeaderView::sectionMoved, this, [this] {
    if (!applyingLayout_) readLayoutFromHeader();
  });
  connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
    // Sizes set by applyLayout() come from the columns already, and section 0 has no column that
    // could keep a width.
    if (applyingLayout_ || section <= 0 || section > data_->columnCount()) return;
    if (view_->header()->isSectionHidden(section)) return;
    data_->columns().at(DataGridModel::logicalColumn(section)).width = size;
  });

  connect(data_, &GridData::tableChanged, this, [this](MemTable *table) {
    // The former table is let go first, or its cursor and loads would go on moving this grid.
    disconnect(cursorConnection_);
    disconnect(loadConnection_);
    disconnect(failConnection_);
    if (!table) return;
    cursorConnection_ =
        connect(table, &MemTable::currentChanged, this, &DataGrid::onTableCurrentChanged);
    // New rows show from the first row of the grid's order, which becomes
    // the current one.
    loadConnection_ = connect(table, &MemTable::rowsLoaded, this, [this] {
      // The flag outlives this call: the queued sync acts on it, unless onTableCurrentChanged()
      // clears it in between.
      firstRowPending_ = true;
      scheduleSync();
    });
    // A part of a list read in parts that failed: the grid holds the rows
    // read before it, and says so.
    failConnection_ = connect(table, &MemTable::loadFailed, this, &DataGrid::errorOccurred);
  });
  connect(data_, &GridData::layoutChanged, this, [this] {
    applyLayout();
    updateFooter();
  });
  // The model connected to this signal in its constructor, so its reset has ended before this slot
  // runs and the header already has the new sections. The reset also drops the view's current row,
  // which the sync sets again.
  connect(data_, &GridData::rebuilt, this, [this] {
    applyLayout();
    updateFooter();
    updateSortIndicator();
    scheduleSync();
  });
  connect(data_, &GridData::rowChanged, footer_, qOverload<>(&QWidget::update));
  // The count in the footer grows with a list loading in parts.
  connect(data_, &GridData::rowsAppended, this, [this] { updateFooter(); });

  // Must come after setModel(), which gives the view a new selection model; a connection to an
  // earlier one would stay silent.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) { onViewCurrentChanged(current); });
  connect(view_, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
    // Group rows have record -1 and so send no signal, here and in the click handlers below.
    const int record = model_->record(index);
    if (record >= 0) emit recordActivated(record);
  });
  connect(view_, &QTreeView::clicked, this, [this](const QModelIndex &index) {
    const int record = model_->record(index);
    if (record < 0) return;
    const QRect cell = view_->visualRect(index);
    emit cellClicked(record, columnNameOf(index),
                     QRect(view_->viewport()->mapTo(this, cell.topLeft()), cell.size()));
  });
  connect(delegate_, &DataGridDelegate::buttonClicked, this, [this](const QModelIndex &index) {
    const int record = model_->record(index);
    if (record >= 0) emit buttonClicked(record, columnNameOf(index));
  });
  connect(delegate_, &DataGridDelegate::linkClicked, this, [this](const QModelIndex &index) {
    const int record = model_->record(index);
    if (record < 0) return;
    const QString name = columnNameOf(index);
    const QString target = index.data(DataGridModel::LinkRole).toString();
    emit linkClicked(record, name, target);
    // A handler of the signal may change the grid, so from here on the copied name and target are
    // used and the index is not touched again.
    const GridColumn *c = data_->column(name);
    if (c && c->openLinks && !IsBlank(target)) ShellOpen(target.trimmed());
  });
  connect(model_, &DataGridModel::editFailed, this, &DataGrid::errorOccurred);
  // With no columns declared yet the header has one section, which matches count() + 1, so this
  // first run gets through and hides the indent column.
  applyLayout();
}

DataGrid::~DataGrid() {
  disconnect(cursorConnection_);
}

QString DataGrid::columnNameOf(const QModelIndex &index) const {
  // Valid columns run from 1 to columnCount(); the indent column gives an empty name.
  if (index.column() <= 0 || index.column() > data_->columnCount()) return {};
  return data_->columns().at(DataGridModel::logicalColumn(index.column())).name;
}

void DataGrid::setImages(const QList<QIcon> &images) {
  model_->setImages(images);
}

void DataGrid::setColumnImages(const QString &column, const QList<QIcon> &images) {
  model_->setColumnImages(column, images);
  // The model sends no dataChanged for column images, so the repaint is asked for here.
  view_->viewport()->update();
}

void DataGrid::setFooterEnabled(bool enabled) {
  footerEnabled_ = enabled;
  updateFooter();
}

void DataGrid::expandAll() {
  // A list read after the first screen, in a grid that needs it whole, is
  // expanded once it is whole rather than read now.
  if (table() && table()->isLoading() && !data_->showsPartsAsTheyCome()) {
    connect(table(), &MemTable::loadCompleted, this, &DataGrid::expandAll,
            Qt::SingleShotConnection);
    return;
  }
  view_->expandAll();
}

void DataGrid::collapseAll() {
  view_->collapseAll();
}

// ---------------------------------------------------------------- layout

void DataGrid::applyLayout() {
  // The moves and resizes below fire the header's own signals; the guard keeps them from being
  // read back as the user's changes.
  QScopedValueRollback<bool> guard(applyingLayout_, true);
  QHeaderView *header = view_->header();
  const GridColumns &columns = data_->columns();
  // With a section count that doesn't match the columns, the numbers below would point at wrong
  // sections. Nothing is lost by leaving, as the rebuilt signal runs this again after the model's
  // reset.
  if (header->count() != columns.count() + 1) return;
  if (header->visualIndex(0) != 0) header->moveSection(header->visualIndex(0), 0);
  // Fills the positions from the left. A later move takes its section from further right, so
  // places already filled stay put. To get C, A, B from A, B, C, the first pass moves C from 3 to
  // 1; A and B are then at 2 and 3 and need no move.
  for (int p = 0; p < columns.count(); ++p) {
    const int section = DataGridModel::modelColumn(columns.logicalAt(p));
    const int from = header->visualIndex(section);
    if (from != p + 1) header->moveSection(from, p + 1);
  }
  for (int logical = 0; logical < columns.count(); ++logical) {
    const GridColumn &c = columns.at(logical);
    const int section = DataGridModel::modelColumn(logical);
    if (data_->isShown(logical)) {
      // Shown before the width is compared, since a hidden section reports size 0.
      if (header->isSectionHidden(section)) view_->setColumnHidden(section, false);
      if (header->sectionSize(section) != c.width) header->resizeSection(section, c.width);
    } else if (!header->isSectionHidden(section)) {
      view_->setColumnHidden(section, true);
    }
  }
  updateIndentColumn();
}

// Without groups the indent column is hidden and the grid looks like a flat list. Runs inside
// applyLayout(), whose guard covers the resize here.
void DataGrid::updateIndentColumn() {
  const int levels = int(data_->columns().groupedColumns().size());
  QHeaderView *header = view_->header();
  header->setSectionResizeMode(0, QHeaderView::Fixed);
  view_->setRootIsDecorated(levels > 0);
  if (levels == 0) {
    view_->setColumnHidden(0, true);
    return;
  }
  view_->setColumnHidden(0, false);
  // One indentation step for each group level and one more: with an indentation of 20 and two
  // levels the column is 60 wide.
  header->resizeSection(0, view_->indentation() * (levels + 1));
}

void DataGrid::readLayoutFromHeader() {
  QHeaderView *header = view_->header();
  // A column dropped in front of the indent column is let in, then the indent column is put back
  // at the left edge. The guard keeps this second move from calling the method again.
  if (header->visualIndex(0) != 0) {
    QScopedValueRollback<bool> guard(applyingLayout_, true);
    header->moveSection(header->visualIndex(0), 0);
  }
  GridColumns &columns = data_->columns();
  // Header position v is column position v - 1. Hidden sections are counted too, so hidden columns
  // keep their place in the order.
  for (int v = 1; v < header->count() && v <= columns.count(); ++v)
    columns.moveTo(DataGridModel::logicalColumn(header->logicalIndex(v)), v - 1);
  footer_->update();
}

void DataGrid::updateFooter() {
  footer_->setVisible(footerEnabled_ && data_->hasFooter());
  footer_->update();
}

void DataGrid::updateSortIndicator() {
  QHeaderView *header = view_->header();
  // The header can show one arrow only: it goes to the first sort column that exists in the grid,
  // and further ones get none.
  for (const GridSortSpec &s : data_->sortOrder()) {
    const int logical = data_->columns().indexOf(s.column);
    if (logical < 0) continue;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(DataGridModel::modelColumn(logical), s.order);
    return;
  }
  header->setSortIndicatorShown(false);
}

// ---------------------------------------------------------------- current row

int DataGrid::currentDataRow() const {
  return data().rowOfRecord(currentRecord());
}

// The row counts in the grid's shown order, so a step from row 4 to row 5 follows sorting and
// filters, whatever the record numbers are.
void DataGrid::moveToDataRow(int row) {
  if (row < 0 || row >= data().shownRowCount()) return;
  setCurrentRecord(data().recordAt(row));
}

void DataGrid::enableNavigator(QAction *first, QAction *prior, QAction *next, QAction *last) const {
  const int row = currentDataRow();
  // A list still loading has more rows than it shows.
  const bool more = table() && table()->isLoading();
  const int lastRow = data().shownRowCount() - 1;
  // With 50 rows shown and row 49 current, next and last are off for a whole list but on while it
  // loads. With no current row (-1) the four actions are off.
  first->setEnabled(row > 0);
  prior->setEnabled(row > 0);
  next->setEnabled(row >= 0 && (row < lastRow || more));
  last->setEnabled(row >= 0 && (row < lastRow || more));
}

int DataGrid::currentRecord() const {
  return table() ? table()->currentRecord() : -1;
}

void DataGrid::setCurrentRecord(int record) {
  if (!table() || !table()->isOpen()) return;
  try {
    table()->moveTo(record);
  } catch (const VekError &e) {
    emit errorOccurred(e.message());
  }
  // Runs after a refused move as well, so the grid returns to the record the table is on.
  syncCurrentFromTable();
}

void DataGrid::scheduleSync() {
  // Several requests before the event loop runs again end in one sync. It is queued because the
  // table's signals can come before the grid has its rows.
  if (syncPending_) return;
  syncPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before the work, so a request made during it queues a new sync instead of being
        // lost.
        syncPending_ = false;
        // A list read after the first screen in a grid that needs it whole
        // (a page not in sight): the grid follows once the list is whole,
        // rather than reading it now.
        if (table() && table()->isLoading() && !data_->showsPartsAsTheyCome()) {
          // firstRowPending_ is left as it is, so a pending jump to the first row survives the
          // wait.
          connect(table(), &MemTable::loadCompleted, this, &DataGrid::scheduleSync,
                  Qt::SingleShotConnection);
          return;
        }
        if (firstRowPending_) {
          firstRowPending_ = false;
          moveToDataRow(0);
          // Brings the group rows above the first data row into sight; the scrollTo() in the sync
          // below doesn't move a row that is already visible.
          view_->scrollToTop();
        }
        syncCurrentFromTable();
      },
      Qt::QueuedConnection);
}

void DataGrid::syncCurrentFromTable() {
  if (!table()) return;
  const int row = data_->rowOfRecord(table()->currentRecord());
  // A record the grid doesn't show leaves its current row alone.
  if (row < 0) return;
  QHeaderView *header = view_->header();
  // The current cell goes to the leftmost visible column, because a current cell in a hidden one
  // could not be seen. If none is visible it stays 1, cut to 0 below when the grid has no columns.
  int section = 1;
  for (int v = 1; v < header->count(); ++v)
    if (!header->isSectionHidden(header->logicalIndex(v))) {
      section = header->logicalIndex(v);
      break;
    }
  const QModelIndex index = model_->indexOfRow(row, std::min(section, model_->columnCount() - 1));
  if (!index.isValid()) return;
  // A row inside a collapsed group can't be scrolled to, so the groups around it are opened first.
  for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
    if (!view_->isExpanded(p)) view_->expand(p);
  // Tells onViewCurrentChanged() that this move comes from the table, so it passes on the signal
  // without moving the cursor again.
  QScopedValueRollback<bool> guard(syncing_, true);
  if (view_->selectionModel()->currentIndex() != index)
    view_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  view_->scrollTo(index);
}

void DataGrid::onViewCurrentChanged(const QModelIndex &current) {
  const int record = model_->record(current);
  // On a group row the table's cursor stays where it was and no signal goes out.
  if (record < 0) return;
  if (!syncing_ && table() && table()->currentRecord() != record) {
    // moveTo() reports the new cursor to onTableCurrentChanged(), which ignores it under this
    // guard; otherwise a sync would pull the current cell back to the first visible column.
    QScopedValueRollback<bool> guard(syncing_, true);
    try {
      table()->moveTo(record);
    } catch (const VekError &e) {
      emit errorOccurred(e.message());
    }
  }
  emit currentRecordChanged(record);
}

void DataGrid::onTableCurrentChanged(int) {
  // The table tells of a new cursor before it tells of new rows: follow it
  // once the grid has the rows. A move after the load (a dialog's "last",
  // a hand-off) is where the user goes, not the first row.
  if (syncing_) return;
  firstRowPending_ = false;
  scheduleSync();
}

// ---------------------------------------------------------------- header

void DataGrid::onHeaderClicked(int section) {
  if (section <= 0 || section > data_->columnCount()) return;
  const GridColumn &c = data_->columns().at(DataGridModel::logicalColumn(section));
  if (!c.sortable) return;
  // Sorted by A, a click on B leaves B ascending alone, and Shift+click on A then adds A after it.
  // A plain click on B now drops A and keeps B ascending; only the next one, with B as the single
  // sort column, turns it to descending.
  QList<GridSortSpec> specs = data_->sortOrder();
  const auto it = std::find_if(specs.begin(), specs.end(), [&](const GridSortSpec &s) {
    return s.column.compare(c.name, Qt::CaseInsensitive) == 0;
  });
  if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
    if (it == specs.end())
      specs.append({c.name, Qt::AscendingOrder});
    else
      it->order = it->order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  } else if (specs.size() == 1 && it != specs.end()) {
    it->order = it->order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
  } else {
    specs = {{c.name, Qt::AscendingOrder}};
  }
  data_->setSortOrder(specs);
}

void DataGrid::showHeaderMenu(const QPoint &pos) {
  if (!headerMenuEnabled_) return;
  QHeaderView *header = view_->header();
  const int section = header->logicalIndexAt(pos);
  QMenu menu(this);
  if (section > 0 && section <= data_->columnCount()) {
    const GridColumn &c = data_->columns().at(DataGridModel::logicalColumn(section));
    // The actions keep their own copy of the name rather than a reference into the columns, which
    // they change.
    const QString name = c.name;
    if (c.sortable) {
      menu.addAction(QStringLiteral("Ordina crescente"), this,
                     [this, name] { data_->sortBy(name, Qt::AscendingOrder); });
      menu.addAction(QStringLiteral("Ordina decrescente"), this,
                     [this, name] { data_->sortBy(name, Qt::DescendingOrder); });
    }
    if (c.groupIndex < 0)
      menu.addAction(QStringLiteral("Raggruppa per questa colonna"), this, [this, name] {
        // The count of grouped columns is the next free index: with one column grouped at 0, this
        // one gets 1 and becomes the innermost level.
        data_->setGroupIndex(name, int(data_->columns().groupedColumns().size()));
      });
    else
      menu.addAction(QStringLiteral("Rimuovi dal raggruppamento"), this,
                     [this, name] { data_->setGroupIndex(name, -1); });
    if (c.filterable) {
      menu.addSeparator();
      auto *edit = new QLineEdit(&menu);
      edit->setPlaceholderText(QStringLiteral("Filtra colonna (Invio)"));
      edit->setText(data_->columnFilter(name));
      auto *filter = new QWidgetAction(&menu);
      filter->setDefaultWidget(edit);
      menu.addAction(filter);
      // The menu lives on the stack; capturing it by reference works because exec() below doesn't
      // return before it closes. Enter in the edit triggers no action, so the menu has to be
      // closed here.
      connect(edit, &QLineEdit::returnPressed, &menu, [this, name, edit, &menu] {
        data_->setColumnFilter(name, edit->text());
        menu.close();
      });
    }
  }
  menu.addAction(QStringLiteral("Rimuovi tutti i filtri"), this,
                 [this] { data_->clearColumnFilters(); });
  menu.addAction(QStringLiteral("Rimuovi ordinamento"), this, [this] { data_->setSortOrder({}); });
  if (!data_->columns().groupedColumns().empty()) {
    menu.addSeparator();
    menu.addAction(QStringLiteral("Espandi tutto"), this, [this] { expandAll(); });
    menu.addAction(QStringLiteral("Comprimi tutto"), this, [this] { collapseAll(); });
  }
  menu.exec(header->mapToGlobal(pos));
}

DataGrid *CreateGrid(const QString &name, const std::function<void(GridData &)> &define,
                     MemTable *table, QWidget *parent) {
  auto *grid = new DataGrid(parent);
  grid->setObjectName(name);
  // The columns are declared before the table is set, so the grid already has them when it first
  // meets its rows.
  define(grid->data());
  if (table) grid->setTable(table);
  return grid;
}
