#pragma once
// The data side of a grid: what a grid shows of a memory table, in which
// order, in which groups, with which summaries, texts and colours. The grid
// widget (Common/widgets/DataGrid.h) draws it; exports and tests read it
// without any widget.
//
// How a page declares a grid
// --------------------------
//   dbGridPr->setTable(&qPr);                       // or GridData::setTable
//   dbGridPr->addColumn({.name = "dbGridPrNomeCommercialeD",
//                        .fieldName = "NomeCommercialeD",
//                        .caption = "Prodotto",       // unset: the field's label
//                        .width = 220,
//                        .displayText = [](const MemTable &t, int rec) {
//                          QString s = t.recordValue(rec, "NomeCommercialeD").toString();
//                          if (VarToBoolZ(t.recordValue(rec, "REVOCATO"))) s += " (**)";
//                          return s;
//                        },
//                        .footerSummary = {SummaryKind::Count, "Record: #,0"}});
//   dbGridPr->addColumn({.name = "dbGridPrBIO", .fieldName = "BIO",
//                        .kind = GridDisplayKind::Image});   // image 0 when true
//   dbGridPr->addColumn({.name = "dbGridPrCodMoa", .fieldName = "CodMoa",
//                        .kind = GridDisplayKind::Button});  // DataGrid::buttonClicked
//   dbGridPr->data().setRowStyle([](const MemTable &t, int rec) {   // every cell of the row
//     if (VarToBoolZ(t.recordValue(rec, "SCORTE"))) return
//     GridStyle::named(GridStyle::TestoArancione); if (VarToBoolZ(t.recordValue(rec, "REVOCATO")))
//     return GridStyle::named(GridStyle::TestoRosso); return GridStyle();
//   });
//   dbGridPr->data().sortBy("dbGridPrNomeCommercialeD", Qt::AscendingOrder);
//
// Designated initialisers follow the member order of GridColumn. A column's
// own `style` wins over the row rule; `displayText` changes only the text
// (sorting, grouping and summaries use the value). Groups: set `groupIndex`
// (0 outermost) when declaring, or setGroupIndex() later; group rows show
// "caption : value" and the group summaries of the columns in brackets,
// unless setGroupText() rewrites the text (the summaries of uses drop the
// first " : "); setGroupRowStyle() styles them (cxStyleGrass). Footer
// summaries show under their column. Columns of a query that is opened only
// later should say their valueType, so that layouts and summaries know
// numbers from texts before the first rows arrive.
//
// Rows
// ----
// The grid shows the table's records (the table's own filter and order
// apply first), then keeps those passing the column filters (every word of
// a column's filter text in the cell's display text, as the lookup search
// does), orders them by the grouped columns and the sort columns (stable;
// texts in Italian alphabetical order without regard to case, numbers and
// dates by value, nulls first) and groups them in one pass. Sorting compares
// precomputed keys, so lists of tens of thousands of rows order at once.
// Everything is computed lazily after a change of the table or of the
// columns; a change of single values (editing) refreshes the texts and the
// summaries but does not move rows, so a row being edited stays in place.
//
// Positions: a "row" here is the index of a data row in grid order
// (0..rowCount()-1); a "record" is the table's record number.
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "Common/GridColumn.h"
#include "Common/MemTable.h"

class QCollator;

// How grids order texts: Italian alphabetical order without regard to case
// (a list that comes in parts in a grid's order orders its keys so).
const QCollator &GridTextCollator();

struct GridSortSpec {
  QString column;  // component name
  Qt::SortOrder order = Qt::AscendingOrder;
  bool operator==(const GridSortSpec &) const = default;
};

// A group of rows; the root holds every row. Groups of the last level hold
// data rows first..first+count-1; the others hold subgroups.
struct GridGroup {
  GridGroup *parent = nullptr;
  int row = 0;      // index among the parent's subgroups
  int level = -1;   // -1 for the root, 0 for the outermost groups
  int column = -1;  // logical column grouped at this level
  int first = 0;    // first data row
  int count = 0;    // data rows, subgroups included
  std::vector<std::unique_ptr<GridGroup>> children;
  bool hasSubgroups() const { return !children.empty(); }

  mutable int textGeneration = -1;
  mutable QString text;
};

class GridData : public QObject {
  Q_OBJECT
 public:
  explicit GridData(QObject *parent = nullptr);
  ~GridData() override;

  void setTable(MemTable *table);
  MemTable *table() const { return table_; }

  // --- columns
  GridColumn &addColumn(GridColumn column);
  // One column per field of the table, in field order: name = prefix + field
  // name, caption from the field, visible as the field is.
  void addFieldColumns(const QString &namePrefix);
  void clearColumns();
  GridColumns &columns() { return columns_; }
  const GridColumns &columns() const { return columns_; }
  int columnCount() const { return columns_.count(); }
  GridColumn *column(const QString &name) { return columns_.find(name); }
  const GridColumn *column(const QString &name) const { return columns_.find(name); }
  // Call after changing columns directly (groups, items, functions, widths,
  // order, visibility): rows, groups and texts are computed again and the
  // grid redraws.
  void updateColumns();
  // Layout-only changes that need no new rows.
  void setColumnVisible(const QString &name, bool visible);
  void setColumnWidth(const QString &name, int width);
  void setColumnCaption(const QString &name, const QString &caption);
  void moveColumn(const QString &name, int position);
  void setGroupIndex(const QString &name, int level);

  // Visible and not grouped: grouped columns show in their group rows
  // instead of the data rows.
  bool isShown(int logical) const;
  QString caption(int logical) const;
  // The field's type, or the column's valueType without a field.
  FieldType valueType(int logical) const;
  Qt::Alignment alignment(int logical) const;
  bool isEditable(int logical) const;

  // --- colours and group texts
  // Rule for every cell of a row (a column's own style wins when it gives one).
  void setRowStyle(GridStyleFunction rule) { rowStyle_ = std::move(rule); }
  void setGroupRowStyle(const GridStyle &style) { groupRowStyle_ = style; }
  GridStyle groupRowStyle() const { return groupRowStyle_; }
  using GroupTextFunction = std::function<QString(const GridGroup &group, const QString &text)>;
  void setGroupText(GroupTextFunction rewrite) { groupTextRewrite_ = std::move(rewrite); }

  // --- order and column filters
  void setSortOrder(const QList<GridSortSpec> &specs);
  // Sorts by one column only (an unknown column clears the order).
  void sortBy(const QString &column, Qt::SortOrder order);
  QList<GridSortSpec> sortOrder() const { return sortSpecs_; }
  void setColumnFilter(const QString &column, const QString &text);
  QString columnFilter(const QString &column) const;
  QMap<QString, QString> columnFilters() const { return filters_; }
  void setColumnFilters(const QMap<QString, QString> &filters);
  void clearColumnFilters();

  // --- rows and groups
  // Every row: a list still loading is read whole first.
  int rowCount() const;
  // The rows shown so far: of a list still loading whose parts come in the
  // grid's order, the rows read; else every row. What a view draws.
  int shownRowCount() const;
  // Reads the rest of a list still loading (the rows are appended).
  void completeRows() const;
  // True while the list is loading and the grid shows its rows as they
  // come (no column filter or group; no sort, or the parts' order).
  bool showsPartsAsTheyCome() const;
  int recordAt(int row) const;
  int rowOfRecord(int record) const;  // -1 when the record is not shown
  bool isGrouped() const;
  const GridGroup &root() const;
  // The innermost group holding the row (the root when ungrouped).
  const GridGroup *groupOfRow(int row) const;
  // The next row after `fromRow` (wrapping round) whose display text in the
  // column starts with the text, without regard to case; -1 when none.
  int findNext(int logical, const QString &prefix, int fromRow) const;
  // Every group row (group set, row -1) and data row (group null) in display
  // order with every group expanded.
  void forEachRow(const std::function<void(const GridGroup *group, int row)> &visit) const;

  // --- cells
  QVariant value(int record, int logical) const;
  QString displayText(int record, int logical) const;
  int imageIndex(int record, int logical) const;
  // A check mark's state: true, or a number other than 0; null unticked.
  bool isChecked(int record, int logical) const;
  GridStyle cellStyle(int record, int logical) const;
  QString linkTarget(int record, int logical) const;

  // --- summaries
  // Count: the rows; sum, minimum, maximum and average: of the non-null
  // numbers (null when there is none).
  QVariant summaryValue(SummaryKind kind, int logical, int firstRow, int count) const;
  QString summaryText(const GridSummary &summary, int logical, int firstRow, int count) const;
  bool hasFooter() const;
  QString footerText(int logical) const;
  // "caption : value" and the group summaries in brackets, as rewritten by
  // setGroupText().
  QString groupText(const GridGroup &group) const;

 signals:
  void tableChanged(MemTable *table);
  void aboutToRebuild();
  // Rows, groups or columns were computed again.
  void rebuilt();
  // Column order, widths, visibility or captions changed.
  void layoutChanged();
  // Values of a shown row changed (texts and summaries to redraw).
  void rowChanged(int row);
  // Rows of a list loading in parts come after the rows shown (rows
  // first..last of the grid); rowsAppended once they are there.
  void aboutToAppendRows(int first, int last);
  void rowsAppended(int first, int count);

 private:
  // New values or columns: keys, rows and groups are computed again.
  void invalidate();
  // New order, filters or groups over the same values: the keys stay.
  void invalidateRows();
  void ensureBuilt() const;
  void build() const;
  void resolveFields() const;
  const std::vector<double> &keys(int logical) const;
  // The sort keys of a column over some records (ranks among them).
  std::vector<double> keysOf(int logical, const std::vector<int> &records) const;
  void appendRecords(int firstRecord, int count);
  bool passesFilters(int record) const;
  void buildGroups() const;

  QPointer<MemTable> table_;
  GridColumns columns_;
  GridStyleFunction rowStyle_;
  GridStyle groupRowStyle_;
  GroupTextFunction groupTextRewrite_;
  QList<GridSortSpec> sortSpecs_;
  QMap<QString, QString> filters_;  // column name → filter text
  QList<QMetaObject::Connection> tableConnections_;

  // Computed lazily.
  mutable bool dirty_ = true;
  // Built over the first parts of a list still loading.
  mutable bool streamed_ = false;
  mutable std::vector<int> fieldIndexes_;  // logical → field index or -1
  mutable std::vector<int> rows_;          // row → record
  mutable std::vector<int> rowOfRecord_;   // record → row or -1
  mutable std::unique_ptr<GridGroup> root_;
  mutable std::vector<std::vector<double>> keys_;
  mutable std::vector<bool> keysValid_;
  mutable int generation_ = 0;  // bumped when values change
  mutable std::vector<int> footerGeneration_;
  mutable std::vector<QString> footerTexts_;
};

// Copies the sort order and the column filters of one grid to another that
// shows the same table (the list and the narrow list beside a sheet):
// columns are matched by field (by component name when they have none);
// columns the other grid lacks are left out. With fields, only the sort
// columns over those fields are copied.
void CopyGridSortOrder(const GridData &from, GridData &to, const QStringList &fields = {});
void CopyGridColumnFilters(const GridData &from, GridData &to);
