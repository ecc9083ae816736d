#pragma once
// In-memory dataset: the memory tables of the pages and dialogs, and the
// materialised result behind every grid (a query loads its rows into one).
//
// Design
// - Fields are typed, named QObjects owned by the table (objectName() is the
//   component name, e.g. "kDiscCOD"); name lookup ignores case and goes
//   through a hash. A field carries its display properties (label, visible,
//   read-only, display format) and its handlers: onValidate runs before a
//   value is stored (throwing refuses it), onChange after.
// - Rows are cells in field order (CellRow: numbers and texts in one block
//   per row, a variant only for what else a cell holds); a cell reads back
//   as a QVariant, a null one as a null QVariant. Calculated fields are
//   stored like the others. A loaded row's
//   calculated field is computed by its calc function the first time it is
//   read: a list of 100,000 rows computes only the cells that are shown, and
//   a sort, filter or export only its own columns. With the table's
//   onCalcFields every calculated field of a row is computed at once, in
//   field order. A posted row is computed at once. A calc function must
//   therefore read only its row and what stays as it was when the row was
//   loaded; where what it reads changes, refreshCalculated() (or
//   calculateAll() before the change) keeps the values right.
// - Records are the rows the filter lets through, in row order (the sort
//   order when one is set; a posted row moves to its sorted place). A grid
//   model shows records 0..recordCount()-1 with recordValue().
// - The cursor points at the current record. Values are changed through the
//   fields in Edit or Insert state: edit() copies the current row to an
//   edit buffer, insert()/append() add an empty row, post() stores the
//   buffer, cancel() drops it. Moving the cursor posts pending edits.
//   SetKey state collects a key for gotoKey().
// - Notifications (signals) let a grid model follow: dataReset() after
//   loads, sorting, filtering and structural changes; recordChanged(),
//   recordInserted(), recordRemoved() for single records; currentChanged()
//   when the cursor moves; stateChanged() on state changes.
//
// Errors are VekError: unknown fields, values that do not convert, edits of
// read-only fields or of a table that is not in an editing state.
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Common/CellRow.h"

class QSqlQuery;
class QSqlRecord;
class MemTable;

enum class FieldType { String, Integer, Float, Boolean, Date, DateTime, Memo, AutoInc, Blob };

class Field : public QObject {
  Q_OBJECT
 public:
  using ValidateHandler = std::function<void(Field &field, const QVariant &newValue)>;
  using ChangeHandler = std::function<void(Field &field)>;
  using CalcFunction = std::function<QVariant(const MemTable &table, int row)>;

  QString fieldName() const { return name_; }
  FieldType type() const { return type_; }
  int size() const { return size_; }
  int index() const { return index_; }
  MemTable *dataSet() const { return table_; }

  QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
  void setDisplayLabel(const QString &label) { label_ = label; }
  bool isVisible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  QString displayFormat() const { return displayFormat_; }
  void setDisplayFormat(const QString &format) { displayFormat_ = format; }
  bool isCalculated() const { return calculated_; }
  // A calculated field computed from its row; the table's onCalcFields may
  // fill calculated fields too.
  void setCalcFunction(CalcFunction calc) { calc_ = std::move(calc); }
  const CalcFunction &calcFunction() const { return calc_; }

  ValidateHandler onValidate;
  ChangeHandler onChange;

  // The value of the current record (of the edit buffer while editing, of
  // the key buffer in SetKey state); null without a current record.
  QVariant value() const;
  bool isNull() const { return value().isNull(); }
  QString asString() const;
  int asInteger() const;
  double asFloat() const;
  bool asBoolean() const;
  // The value as the grids show it: numbers with the display format or in
  // the general form with the decimal comma, dates day first.
  QString displayText() const;

  // Stores a value in the current record: converts it to the field's type
  // (VekError when it does not convert), runs onValidate, stores, runs
  // onChange. The table must be in Edit, Insert or SetKey state.
  void setValue(const QVariant &value);
  void clear() { setValue(QVariant()); }

  // Converts a value to the field's type; VekError naming the field when it
  // does not convert. Null stays null; strings are kept whole, whatever
  // size() says (the size is a display hint for the grids).
  QVariant convert(const QVariant &value) const;
  // The text of a value of this field, as displayText() writes it.
  QString textOf(const QVariant &value) const;

 private:
  friend class MemTable;
  Field(MemTable *table, const QString &name, FieldType type, int size, bool calculated);

  MemTable *table_;
  QString name_;
  FieldType type_;
  int size_ = 0;
  int index_ = 0;
  QString label_;
  bool visible_ = true;
  bool readOnly_ = false;
  bool calculated_ = false;
  bool autoCreated_ = false;  // made by loadFromQuery from a result column
  QString displayFormat_;
  CalcFunction calc_;
};

class MemTable : public QObject {
  Q_OBJECT
 public:
  enum class State { Inactive, Browse, Edit, Insert, SetKey };
  using Row = QList<QVariant>;
  using FilterPredicate = std::function<bool(const MemTable &table, int row)>;
  using CalcFieldsHandler = std::function<void(MemTable &table, int row)>;

  explicit MemTable(const QString &name = QString(), QObject *parent = nullptr);
  ~MemTable() override;

  // --- fields
  // Adds a field (the table may be open: existing rows get a null value).
  // VekError when a field of that name exists.
  Field *addField(const QString &name, FieldType type, int size = 0, bool calculated = false);
  Field *addCalculatedField(const QString &name, FieldType type, Field::CalcFunction calc = {});
  void removeField(const QString &name);
  int fieldCount() const { return int(fields_.size()); }
  Field *field(int index) const { return fields_.at(size_t(index)); }
  // nullptr when missing.
  Field *findField(const QString &name) const;
  // VekError when missing.
  Field *fieldByName(const QString &name) const;
  int fieldIndex(const QString &name) const;  // -1 when missing
  QStringList fieldNames() const;

  // --- open and close
  // Opens (activates) the table; a query runs its statement.
  virtual void open();
  // Closes and drops all rows (the fields stay).
  void close();
  bool isOpen() const { return state_ != State::Inactive; }
  void setActive(bool active) { active ? open() : close(); }
  // Deletes all rows, open or closed.
  void emptyTable();
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // Loads the rows of an executed query (positioned before its first row):
  // fields missing for a result column are created first; fields created
  // this way for an earlier result and absent now are removed. Rows are
  // appended to the table, which is opened; calculated fields are filled.
  void loadFromQuery(QSqlQuery &query);
  // The same from any reader of result rows: the columns, then each row's
  // cells written column by column (next returns false after the last row).
  // When next throws, the rows read so far are dropped and the error passes
  // on.
  using RowReader = std::function<bool(CellWriter &cells)>;
  void loadRows(const QSqlRecord &columns, const RowReader &next);
  // The rows of an executed query (positioned before its first row) as a
  // reader; the query must outlive it.
  static RowReader RowsOf(QSqlQuery &query);

  // --- loading in parts
  // True while rows of the last load are still to be read.
  bool isLoading() const { return bool(moreRows_); }
  // The records read so far (the whole count once nothing is pending),
  // without reading the rest.
  int loadedRecordCount() const { return int(view_.size()); }
  // The field the parts come ordered by: every row of a later part sorts
  // after those read before it (empty: in no order of a field).
  QString partsOrderField() const { return partsOrderField_; }
  // Reads every row still pending (rowsAppended for each part); a part
  // that fails ends the load with loadFailed.
  void completeLoad() const;
  // Reads the next pending part; false once the table is whole. VekError
  // when the part fails (the load ends, the rows read before stay).
  bool loadMorePart();

  // --- records
  int recordCount() const {
    if (moreRows_) completeLoad();
    return int(view_.size());
  }
  bool isEmpty() const { return view_.empty() && recordCount() == 0; }
  // Value of a record (0-based, in record order); the edit buffer for the
  // record being edited.
  QVariant recordValue(int record, int field) const;
  QVariant recordValue(int record, const QString &fieldName) const;
  // Physical row behind a record, and the values of a physical row.
  int rowOfRecord(int record) const {
    if (moreRows_ && record >= loadedRecordCount()) completeLoad();
    return view_.at(size_t(record));
  }
  int rowCount() const {
    if (moreRows_) completeLoad();
    return int(rows_.size());
  }
  QVariant rowValue(int row, int field) const;
  QVariant rowValue(int row, const QString &fieldName) const;
  Row rowValues(int row) const;
  // Sets a calculated value of a physical row (from onCalcFields or a
  // calc function's owner); no handlers run.
  void setCalcValue(int row, const QString &fieldName, const QVariant &value);
  // The calculated fields of every row are computed again (on their next
  // read).
  void refreshCalculated();
  // Computes the calculated fields of every row not computed yet: before a
  // change of what the calc functions read that must not reach rows
  // already loaded.
  void calculateAll();
  // Rows whose calculated fields are not computed yet.
  int pendingCalculations() const;
  // Appends a whole row of values in field order without cursor or handlers
  // (bulk loads); the calculated fields are computed.
  void appendRow(const Row &values);
  // Appends many rows with one view rebuild and one dataReset(): the way to
  // fill a table from another without quadratic cost.
  void appendRows(const std::vector<Row> &rows);

  // --- cursor
  int currentRecord() const { return current_; }  // -1 when there is none
  int recNo() const { return current_ + 1; }      // 1-based, 0 when none
  bool bof() const { return bof_; }
  bool eof() const { return eof_; }
  void first();
  void last();
  void next();
  void prior();
  // Moves to a record (clamped to the records there are).
  void moveTo(int record);
  // Moves to the first record whose field equals the value (texts without
  // regard to case when asked); false and no move when none does.
  bool locate(const QString &fieldName, const QVariant &value, bool caseInsensitive = false);

  // --- editing
  State state() const { return state_; }
  bool isEditing() const {
    return state_ == State::Edit || state_ == State::Insert || state_ == State::SetKey;
  }
  void edit();
  // A new empty row before the current record (at the end when empty).
  void insert();
  // A new empty row after the last record.
  void append();
  void post();
  void cancel();
  // Deletes the current record.
  void remove();
  // SetKey state: field assignments fill a key; gotoKey() moves to the
  // first record that matches every field set in the key.
  void setKey();
  bool gotoKey();

  // --- order and filter
  // Sorts by the fields (VekError for an unknown one); an empty list keeps
  // the rows in insertion order from now on.
  void setSortOrder(const QStringList &fieldNames, bool ascending = true);
  QStringList sortFields() const { return sortFields_; }
  bool sortAscending() const { return sortAscending_; }
  void setFilter(FilterPredicate filter);
  void clearFilter() { setFilter({}); }
  bool isFiltered() const { return bool(filter_); }

  CalcFieldsHandler onCalcFields;

 signals:
  void dataReset();
  // A query loaded new rows (after dataReset): lists show them from the top.
  void rowsLoaded();
  void recordChanged(int record);
  void recordInserted(int record);
  void recordRemoved(int record);
  void currentChanged(int record);
  void stateChanged();
  // A part of a list loading in parts was read: its records follow those
  // read before, in row order.
  void rowsAppended(int firstRecord, int count);
  // The last part was read (or the rest was dropped by a close).
  void loadCompleted();
  // A later part failed: the list holds what was read before it.
  void loadFailed(const QString &message);

 protected:
  void requireOpen() const;
  // Reads one more part into the table: appends its rows (appendLoadedRows)
  // and returns false once nothing is left. VekError when it fails.
  using MoreRows = std::function<bool()>;
  // After a load of the first rows: the rest is read by `more`, one part
  // per turn of the event loop, or at once when something needs it.
  // Refused (VekError) on a table with a sort order or a row filter.
  void setMoreRows(MoreRows more, const QString &orderField);
  // Appends the rows of a later part (the columns of the first load, or of
  // beginLoadedColumns) and emits rowsAppended.
  void appendLoadedRows(const RowReader &next);
  // The columns of the rows a later part brings, when the load read none.
  void beginLoadedColumns(const QSqlRecord &record);

 private:
  friend class Field;
  QVariant currentValue(int field) const;
  void storeValue(int field, const QVariant &value);
  void setState(State state);
  // Computes every calculated field of the row.
  void calculate(int row);
  // Computes the calculated fields of the row still to be computed.
  void calculatePending(int row);
  // Computes one calculated field of the row (the fields of its bit).
  void calculateField(int row, int field);
  // The row's calculated fields, computed on first need.
  void ensureCalculated(int row) const {
    if (rows_[size_t(row)].pending) const_cast<MemTable *>(this)->calculatePending(row);
  }
  // One calculated field of the row, computed on first need.
  void ensureFieldCalculated(int row, int field) const {
    if (rows_[size_t(row)].pending & pendingBit(field))
      const_cast<MemTable *>(this)->calculateField(row, field);
  }
  // The pending bit of a field: one bit per field, the fields past the 63rd
  // share the last one (and are computed together).
  static std::uint64_t pendingBit(int field) { return std::uint64_t(1) << std::min(field, 63); }
  // The pending bits of the fields with a calc function (all bits with
  // onCalcFields, which may fill any calculated field).
  std::uint64_t calculatedBits() const;
  // Before an order by these fields: the calculated ones need their values.
  void calculateForOrder(const std::vector<int> &fieldIndexes);
  void rebuildView();
  // The fields of a load's columns (made when missing), by column.
  std::vector<int> prepareColumns(const QSqlRecord &record);
  // Appends the rows a reader gives; on an error the rows read are dropped.
  void readRows(const RowReader &next);
  // Stops reading in parts (what was read stays).
  void dropMoreRows();
  // Reads the next part; a part that fails ends the load and is told
  // (loadFailed). False once nothing is pending.
  bool readPartOrTell();
  // Drops every row (a long list is freed after the next screen shows).
  void releaseRows();
  Row convertRow(const Row &values);
  void insertConverted(const Row &values);
  bool rowLess(const CellRow &a, const CellRow &b) const;
  int sortedPosition(const CellRow &row) const;
  void sortRows();
  void setCurrent(int record);
  void reindexFields();
  void enterEditingRow(bool append);

  std::vector<Field *> fields_;
  QHash<QString, int> fieldIndex_;  // lower-case name → index
  // The names as defined → index: calculated fields ask for their row's
  // values by name on every row, mostly as the fields were defined.
  QHash<QString, int> exactFieldIndex_;
  // A row's cells and which of its calculated fields are still to be
  // computed (pendingBit of each).
  struct StoredRow {
    CellRow cells;
    std::uint64_t pending = 0;
  };
  std::vector<StoredRow> rows_;
  std::vector<int> view_;  // record → row
  int current_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  State state_ = State::Inactive;
  bool readOnly_ = false;
  Row buffer_;  // edit buffer (Edit and Insert) or key (SetKey)
  Row key_;     // the key posted from SetKey state, for gotoKey()
  qlonglong nextAutoInc_ = 1;
  int insertedRow_ = -1;  // physical row of the record being inserted
  QStringList sortFields_;
  std::vector<int> sortIndexes_;
  bool sortAscending_ = true;
  FilterPredicate filter_;
  // Loading in parts: the reader of the rest, the columns' fields, the
  // field the parts are ordered by, the turn of the event loop that reads
  // the next part.
  MoreRows moreRows_;
  std::vector<int> loadTargets_;
  QString partsOrderField_;
  class QTimer *moreTimer_ = nullptr;
};
