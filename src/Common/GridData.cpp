/*
 * Turns the records of a MemTable into the filtered, sorted and grouped rows of a grid, and gives
 * the texts, images, styles and totals of its cells. A new table, sort order, filter or grouping
 * only marks the rows dirty; the next reader calls ensureBuilt, and build fills rows_ (row to
 * record), rowOfRecord_ (record to row) and the group tree under root_. Sorting and grouping
 * compare one double per record and column, which keys computes and caches. While a table is still
 * loading, appendRecords extends the rows without a rebuild if their order allows it. Cached
 * footer and group texts are valid only for the generation_ they were made in.
 */
#include "Common/GridData.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numeric>

#include "Common/NumberText.h"
#include "Common/VEKUtils.h"

namespace {

// Lies below every finite key, so nulls come first in ascending and last in descending order.
// Unlike NaN it equals itself, so null records fall into one group.
constexpr double kNullKey = -std::numeric_limits<double>::infinity();

const QCollator &italianCollator() {
  return GridTextCollator();
}

bool isTextType(FieldType type) {
  return type == FieldType::String || type == FieldType::Memo || type == FieldType::Blob;
}

// The key of a value that orders as numbers do: nulls first, dates by day,
// booleans false before true. Values that do not convert count as null.
double numericKey(const QVariant &v, FieldType type) {
  if (v.isNull()) return kNullKey;
  switch (type) {
    case FieldType::Date: {
      const QDate d = v.toDate();
      // Whole days: 1 January 2000 gives 2451545 and the next day 2451546. A time of day in the
      // value is dropped, so records of one day share a group.
      return d.isValid() ? double(d.toJulianDay()) : kNullKey;
    }
    case FieldType::DateTime: {
      const QDateTime dt = v.toDateTime();
      // Present-day values are around 1.7e12 milliseconds, far below 2^53, so the double holds
      // them exactly.
      return dt.isValid() ? double(dt.toMSecsSinceEpoch()) : kNullKey;
    }
    case FieldType::Boolean:
      return v.toBool() ? 1.0 : 0.0;
    default: {
      bool ok = false;
      const double d = v.toDouble(&ok);
      // A NaN would be unequal to every key yet neither less nor greater, which breaks the
      // ordering std::stable_sort requires.
      return ok && !std::isnan(d) ? d : kNullKey;
    }
  }
}

// True for a value that a check mark ticks and a Boolean image shows:
// true, or a number other than 0.
bool isTruthy(const QVariant &v) {
  if (v.isNull()) return false;
  // QVariant::toBool takes any string but an empty one, "0" and "false" as true, so "no" would be
  // ticked. Here only "true" and "1" count, whatever their case or surrounding blanks.
  if (v.metaType().id() == QMetaType::QString) {
    const QString s = v.toString().trimmed().toLower();
    return s == QLatin1String("true") || s == QLatin1String("1");
  }
  return v.toBool();
}

// Ranks of texts in Italian alphabetical order without regard to case; texts
// the collation finds equal share a rank. Null texts get the null key.
std::vector<double> textRanks(const std::vector<QString> &texts, const std::vector<bool> &isNull) {
  // Example: "mela", "Arancia", "MELA" and a null give three distinct texts. Sorted, Arancia gets
  // rank 0 and both spellings of mela get rank 1, so the keys are 1, 0, 1 and the null key.
  QHash<QString, int> ids;
  std::vector<QString> distinct;
  std::vector<int> idOf(texts.size(), -1);
  for (size_t r = 0; r < texts.size(); ++r) {
    if (isNull[r]) continue;
    auto it = ids.find(texts[r]);
    if (it == ids.end()) {
      it = ids.insert(texts[r], int(distinct.size()));
      distinct.push_back(texts[r]);
    }
    idOf[r] = it.value();
  }
  const QCollator &collator = italianCollator();
  // Each distinct text is collated once into a sort key; the sort then compares these prepared
  // keys instead of running the collation at every comparison.
  std::vector<QCollatorSortKey> sortKeys;
  sortKeys.reserve(distinct.size());
  for (const QString &t : distinct) sortKeys.push_back(collator.sortKey(t));
  std::vector<int> order(distinct.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](int a, int b) { return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0; });
  std::vector<double> rank(distinct.size());
  int current = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    // The rank rises only where a text differs from the one before it, so the order std::sort
    // leaves among equal texts has no effect.
    if (i > 0 && sortKeys[size_t(order[i - 1])].compare(sortKeys[size_t(order[i])]) != 0) ++current;
    rank[size_t(order[i])] = current;
  }
  std::vector<double> keys(texts.size(), kNullKey);
  for (size_t r = 0; r < texts.size(); ++r)
    if (idOf[r] >= 0) keys[r] = rank[size_t(idOf[r])];
  return keys;
}

// Page functions must not break the drawing of a list: a row whose value
// does not convert keeps the default text, image or style.
template <typename F, typename T>
T guarded(F &&f, T fallback) {
  // Only exceptions derived from std::exception are turned into the fallback; others go on to the
  // caller.
  try {
    return f();
  } catch (const std::exception &) {
    return fallback;
  }
}

}  // namespace

const QCollator &GridTextCollator() {
  // Made at the first call and shared afterwards. Ignoring case is what lets texts differing only
  // in case share a rank, and with it a group.
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Italian, QLocale::Italy));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

GridData::GridData(QObject *parent) : QObject(parent) {}

GridData::~GridData() = default;

void GridData::setTable(MemTable *table) {
  // Without this the signals of the former table would go on invalidating or extending rows that
  // now belong to another table.
  for (const auto &c : tableConnections_) disconnect(c);
  tableConnections_.clear();
  table_ = table;
  if (table) {
    // Changes to the set of records discard the rows, whereas appended parts first go to
    // appendRecords, which may keep them. Once loading is complete streamed_ is cleared, so a
    // later append causes a rebuild.
    tableConnections_ << connect(table, &MemTable::dataReset, this, &GridData::invalidate)
                      << connect(table, &MemTable::recordInserted, this, &GridData::invalidate)
                      << connect(table, &MemTable::recordRemoved, this, &GridData::invalidate)
                      << connect(table, &QObject::destroyed, this, &GridData::invalidate)
                      << connect(table, &MemTable::rowsAppended, this, &GridData::appendRecords)
                      << connect(table, &MemTable::loadCompleted, this,
                                 [this] { streamed_ = false; })
                      << connect(table, &MemTable::recordChanged, this, [this](int record) {
                           // An edited record keeps its row, even if its new value would sort or
                           // filter differently, until the next rebuild. Only the cached keys and
                           // texts expire. While the grid is dirty the handler stops early,
                           // because rowOfRecord would otherwise force a build here.
                           ++generation_;
                           std::fill(keysValid_.begin(), keysValid_.end(), false);
                           if (dirty_) return;
                           const int row = rowOfRecord(record);
                           if (row >= 0) emit rowChanged(row);
                         });
  }
  invalidate();
  emit tableChanged(table);
}

// ---------------------------------------------------------------- columns

GridColumn &GridData::addColumn(GridColumn column) {
  // The caller may adjust the column through the returned reference. Once the fields have been
  // resolved, a new fieldName set that way takes effect only after updateColumns.
  const int logical = columns_.add(std::move(column));
  updateColumns();
  return columns_.at(logical);
}

void GridData::addFieldColumns(const QString &namePrefix) {
  // The fields come from the table, so setTable has to be called first; without a table no columns
  // are added.
  if (!table_) return;
  for (int i = 0; i < table_->fieldCount(); ++i) {
    const Field *f = table_->field(i);
    GridColumn c;
    c.name = namePrefix + f->fieldName();
    c.fieldName = f->fieldName();
    c.visible = f->isVisible();
    if (f->type() == FieldType::Boolean) c.kind = GridDisplayKind::CheckMark;
    columns_.add(std::move(c));
  }
  // Called once after the loop, so listeners see a single rebuild however many fields there are.
  updateColumns();
}

void GridData::clearColumns() {
  // Sort orders and filters stay stored; build and passesFilters skip those whose column does not
  // exist.
  columns_.clear();
  updateColumns();
}

void GridData::updateColumns() {
  // Field indexes and keys are stored by column position, so a change to the set of columns makes
  // them all stale.
  invalidate();
  emit layoutChanged();
}

void GridData::setColumnVisible(const QString &name, bool visible) {
  // Visibility does not touch the rows: a hidden column still sorts and filters, so a new layout
  // is enough.
  if (GridColumn *c = column(name); c && c->visible != visible) {
    c->visible = visible;
    emit layoutChanged();
  }
}

void GridData::setColumnWidth(const QString &name, int width) {
  if (GridColumn *c = column(name); c && c->width != width) {
    c->width = width;
    emit layoutChanged();
  }
}

void GridData::setColumnCaption(const QString &name, const QString &caption) {
  if (GridColumn *c = column(name)) {
    c->caption = caption;
    emit layoutChanged();
  }
}

void GridData::moveColumn(const QString &name, int position) {
  const int logical = columns_.indexOf(name);
  if (logical < 0) return;
  columns_.moveTo(logical, position);
  emit layoutChanged();
}

void GridData::setGroupIndex(const QString &name, int level) {
  const int logical = columns_.indexOf(name);
  if (logical < 0) return;
  columns_.setGroupIndex(logical, level);
  // Grouping changes the order of the rows but no cell value, so the cached keys can be kept.
  invalidateRows();
  emit layoutChanged();
}

bool GridData::isShown(int logical) const {
  const GridColumn &c = columns_.at(logical);
  // A column with a group index of 0 or more appears as group headings instead of cells.
  return c.visible && c.groupIndex < 0;
}

QString GridData::caption(int logical) const {
  const GridColumn &c = columns_.at(logical);
  if (c.caption) return *c.caption;
  // invalidate empties fieldIndexes_, and at() would throw on the empty vector, so the fields are
  // resolved before each direct read.
  resolveFields();
  const int f = fieldIndexes_.at(size_t(logical));
  if (f >= 0) return table_->field(f)->displayLabel();
  return c.fieldName.isEmpty() ? c.name : c.fieldName;
}

FieldType GridData::valueType(int logical) const {
  resolveFields();
  const int f = fieldIndexes_.at(size_t(logical));
  return f >= 0 ? table_->field(f)->type() : columns_.at(logical).valueType;
}

Qt::Alignment GridData::alignment(int logical) const {
  const GridColumn &c = columns_.at(logical);
  if (c.alignment) return *c.alignment;
  if (c.kind == GridDisplayKind::CheckMark || c.kind == GridDisplayKind::Image)
    return Qt::AlignCenter;
  switch (valueType(logical)) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::AutoInc:
      // A number with items is shown as the item's description, which is text, and so aligns left.
      return c.items.empty() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

bool GridData::isEditable(int logical) const {
  const GridColumn &c = columns_.at(logical);
  if (c.readOnly || !table_ || table_->isReadOnly()) return false;
  resolveFields();
  const int f = fieldIndexes_.at(size_t(logical));
  // A column without a field has nowhere to write an edited value.
  if (f < 0) return false;
  const Field *field = table_->field(f);
  return !field->isReadOnly() && !field->isCalculated();
}

// ---------------------------------------------------------------- order and filters

void GridData::setSortOrder(const QList<GridSortSpec> &specs) {
  // Names are not checked here; build passes over those it cannot find. An entry for a grouped
  // column sets the direction of its groups.
  sortSpecs_ = specs;
  invalidateRows();
}

void GridData::sortBy(const QString &column, Qt::SortOrder order) {
  sortSpecs_.clear();
  // An unknown column leaves the list empty, which returns the grid to record order. The name is
  // stored as the column itself spells it.
  if (columns_.indexOf(column) >= 0) sortSpecs_.append({columns_.find(column)->name, order});
  invalidateRows();
}

void GridData::setColumnFilter(const QString &column, const QString &text) {
  const GridColumn *c = columns_.find(column);
  if (!c || !c->filterable) return;
  // Blank text removes the filter, so filters_ never holds a blank pattern, and an empty map means
  // that every record passes.
  if (IsBlank(text))
    filters_.remove(c->name);
  else
    filters_.insert(c->name, text);
  invalidateRows();
}

QString GridData::columnFilter(const QString &column) const {
  const GridColumn *c = columns_.find(column);
  return c ? filters_.value(c->name) : QString();
}

void GridData::setColumnFilters(const QMap<QString, QString> &filters) {
  // Replaces the whole set: columns not named lose their filter, and entries that are unknown,
  // blank or not filterable are dropped.
  filters_.clear();
  for (auto it = filters.begin(); it != filters.end(); ++it)
    if (const GridColumn *c = columns_.find(it.key()); c && c->filterable && !IsBlank(it.value()))
      filters_.insert(c->name, it.value());
  invalidateRows();
}

void GridData::clearColumnFilters() {
  if (filters_.isEmpty()) return;
  filters_.clear();
  invalidateRows();
}

// ---------------------------------------------------------------- building

void GridData::invalidate() {
  // The two signals enclose the change for listeners that must drop their state first. At rebuilt
  // the rows are only marked dirty; the first read after it builds them.
  emit aboutToRebuild();
  dirty_ = true;
  fieldIndexes_.clear();
  keysValid_.assign(size_t(columns_.count()), false);
  keys_.resize(size_t(columns_.count()));
  ++generation_;
  emit rebuilt();
}

void GridData::invalidateRows() {
  // Field indexes and keys survive here, unlike in invalidate: order, filters and groups do not
  // change values, so sorting again can reuse the keys.
  emit aboutToRebuild();
  dirty_ = true;
  ++generation_;
  emit rebuilt();
}

void GridData::ensureBuilt() const {
  if (dirty_) build();
}

void GridData::resolveFields() const {
  // A matching size means the fields are already resolved; invalidate forces a new lookup by
  // clearing the vector. The entry -1 marks a column without a field.
  if (fieldIndexes_.size() == size_t(columns_.count())) return;
  fieldIndexes_.assign(size_t(columns_.count()), -1);
  if (!table_) return;
  for (int i = 0; i < columns_.count(); ++i) {
    const QString &name = columns_.at(i).fieldName;
    if (!name.isEmpty()) fieldIndexes_[size_t(i)] = table_->fieldIndex(name);
  }
}

const std::vector<double> &GridData::keys(int logical) const {
  // build and buildGroups keep pointers to returned vectors while asking for further columns.
  // Resizing keys_ could move them, but it happens at most on the first call after the column
  // count changes.
  if (keysValid_.size() != size_t(columns_.count())) {
    keysValid_.assign(size_t(columns_.count()), false);
    keys_.resize(size_t(columns_.count()));
  }
  std::vector<double> &keys = keys_[size_t(logical)];
  if (keysValid_[size_t(logical)]) return keys;
  // Keys cover every loaded record and are indexed by record, not by row, so filtering and sorting
  // leave them valid.
  std::vector<int> records(size_t(table_ ? table_->loadedRecordCount() : 0));
  std::iota(records.begin(), records.end(), 0);
  keys = keysOf(logical, records);
  keysValid_[size_t(logical)] = true;
  return keys;
}

std::vector<double> GridData::keysOf(int logical, const std::vector<int> &records) const {
  const size_t n = records.size();
  const GridColumn &c = columns_.at(logical);
  // Reads fieldIndexes_ directly, so resolveFields must have run; build does this before it asks
  // for keys. Text keys are ranks among the given records only and cannot be compared with those
  // of another call.
  const bool hasValue = fieldIndexes_.at(size_t(logical)) >= 0 || bool(c.value);
  const FieldType type = valueType(logical);
  if (!hasValue || isTextType(type)) {
    std::vector<QString> texts(n);
    std::vector<bool> isNull(n, false);
    for (size_t i = 0; i < n; ++i) {
      if (hasValue) {
        const QVariant v = value(records[i], logical);
        isNull[i] = v.isNull();
        texts[i] = v.toString();
      } else {
        // With neither a field nor a value function there is only the shown text to order by. An
        // empty text then ranks as a text, not as a null.
        texts[i] = displayText(records[i], logical);
      }
    }
    return textRanks(texts, isNull);
  }
  std::vector<double> keys(n, kNullKey);
  for (size_t i = 0; i < n; ++i) keys[i] = numericKey(value(records[i], logical), type);
  return keys;
}

bool GridData::passesFilters(int record) const {
  // A record must match every filter. The pattern is compared with what the cell shows, so a plain
  // check mark column is matched against "Sì" and "No", not true and false.
  for (auto it = filters_.begin(); it != filters_.end(); ++it) {
    const int logical = columns_.indexOf(it.key());
    if (logical >= 0 && !TextMatchesSearch(it.value(), displayText(record, logical))) return false;
  }
  return true;
}

bool GridData::showsPartsAsTheyCome() const {
  if (!table_ || !table_->isLoading()) return false;
  if (!filters_.isEmpty() || !columns_.groupedColumns().empty()) return false;
  if (sortSpecs_.isEmpty()) return true;
  // Later parts can go below the rows shown only if the sole sort is ascending on the field that
  // orders the parts. A descending or second sort could place new records between existing rows.
  if (sortSpecs_.size() != 1 || sortSpecs_.front().order != Qt::AscendingOrder) return false;
  const GridColumn *c = columns_.find(sortSpecs_.front().column);
  return c && !c->fieldName.isEmpty() &&
         c->fieldName.compare(table_->partsOrderField(), Qt::CaseInsensitive) == 0;
}

void GridData::build() const {
  // A list still loading shows its rows as they come when its parts come
  // in the grid's order; any other order, a filter or a group needs the
  // whole list first.
  if (table_ && table_->isLoading() && !showsPartsAsTheyCome()) table_->completeLoad();
  // Cleared after completeLoad, so parts announced during that call find the grid dirty and are
  // left to the loop below. Cleared before the rest, so a column function that reads this grid
  // does not start another build.
  dirty_ = false;
  ++generation_;
  resolveFields();
  rows_.clear();
  rowOfRecord_.clear();
  // Set before the early return because isGrouped, root and groupOfRow dereference it even when no
  // table is open.
  root_ = std::make_unique<GridGroup>();
  // Remembers that these rows are an unfinished list, the only state in which appendRecords may
  // extend them.
  streamed_ = table_ && table_->isLoading();
  if (!table_ || !table_->isOpen()) return;

  const int n = table_->loadedRecordCount();
  rows_.reserve(size_t(n));
  for (int r = 0; r < n; ++r)
    if (filters_.isEmpty() || passesFilters(r)) rows_.push_back(r);

  // Grouped columns first (in their own sort direction when sorted), then
  // the sort columns.
  struct SortKey {
    const std::vector<double> *keys;
    bool descending;
  };
  std::vector<SortKey> order;
  auto directionOf = [this](const QString &name) {
    for (const GridSortSpec &s : sortSpecs_)
      if (s.column.compare(name, Qt::CaseInsensitive) == 0) return s.order;
    return Qt::AscendingOrder;
  };
  for (int logical : columns_.groupedColumns())
    order.push_back(
        {&keys(logical), directionOf(columns_.at(logical).name) == Qt::DescendingOrder});
  for (const GridSortSpec &s : sortSpecs_) {
    const int logical = columns_.indexOf(s.column);
    // Grouped columns already lead the list; sorting by one again would change nothing.
    if (logical < 0 || columns_.at(logical).groupIndex >= 0) continue;
    order.push_back({&keys(logical), s.order == Qt::DescendingOrder});
  }
  if (!order.empty())
    std::stable_sort(rows_.begin(), rows_.end(), [&order](int a, int b) {
      // The first differing key decides. With group keys 1, 0, 1 and ascending sort keys 5, 7, 3,
      // records 0, 1, 2 become rows 1, 2, 0. Full ties keep record order because the sort is
      // stable.
      for (const SortKey &k : order) {
        const double x = (*k.keys)[size_t(a)], y = (*k.keys)[size_t(b)];
        if (x != y) return k.descending ? x > y : x < y;
      }
      return false;
    });

  // Filtered records keep -1. Of four records with record 1 filtered out, rows_ is 0, 2, 3 and
  // rowOfRecord_ becomes 0, -1, 1, 2.
  rowOfRecord_.assign(size_t(n), -1);
  for (size_t row = 0; row < rows_.size(); ++row) rowOfRecord_[size_t(rows_[row])] = int(row);
  root_->count = int(rows_.size());
  buildGroups();
}

// Makes the tree in one pass, which works only because build sorted the rows by the group keys
// first. open holds the current group of each level. For rows (A,x), (A,y), (B,y), row 0 opens A
// and x, row 1 only y under A, and row 2 opens B and a new y under it.
void GridData::buildGroups() const {
  const std::vector<int> grouped = columns_.groupedColumns();
  const size_t levels = grouped.size();
  if (levels == 0) return;
  std::vector<const std::vector<double> *> groupKeys;
  for (int logical : grouped) groupKeys.push_back(&keys(logical));
  std::vector<GridGroup *> open(levels, nullptr);
  for (int row = 0; row < int(rows_.size()); ++row) {
    const int record = rows_[size_t(row)];
    size_t start = levels;
    for (size_t l = 0; l < levels; ++l) {
      const std::vector<double> &k = *groupKeys[l];
      // Compared with the first row of the open group. Equal keys are enough, so texts differing
      // only in case fall together under the spelling of that first row.
      if (!open[l] || k[size_t(record)] != k[size_t(rows_[size_t(open[l]->first)])]) {
        start = l;
        break;
      }
    }
    // A change at one level closes all deeper ones too, even where their own key stays the same.
    for (size_t l = start; l < levels; ++l) {
      GridGroup *parent = l == 0 ? root_.get() : open[l - 1];
      auto group = std::make_unique<GridGroup>();
      group->parent = parent;
      group->row = int(parent->children.size());
      group->level = int(l);
      group->column = grouped[l];
      group->first = row;
      // The raw pointer stays good after the move below, which hands over ownership but leaves the
      // group where it is.
      open[l] = group.get();
      parent->children.push_back(std::move(group));
    }
    // The row counts at every level, so a group's count includes the rows of its subgroups.
    for (GridGroup *g : open) ++g->count;
  }
}

// ---------------------------------------------------------------- rows and groups

int GridData::rowCount() const {
  // Asks for the rest of a loading list to obtain the full count; shownRowCount settles for the
  // rows read so far.
  completeRows();
  return shownRowCount();
}

int GridData::shownRowCount() const {
  ensureBuilt();
  return int(rows_.size());
}

void GridData::completeRows() const {
  if (table_ && table_->isLoading()) table_->completeLoad();
}

void GridData::appendRecords(int firstRecord, int count) {
  // Not built yet: the build takes every record read.
  if (dirty_) return;
  // Parts come one after the other; a part announced out of turn (what a
  // part set off read the rest first) makes the grid take everything anew.
  if (!streamed_ || firstRecord != int(rowOfRecord_.size())) {
    invalidate();
    return;
  }
  // Reached only while streamed_ holds, hence with no filter, no group and at most one ascending
  // sort. That is why every new record becomes a row and only the root's count needs updating.
  std::vector<int> added(static_cast<size_t>(count));
  std::iota(added.begin(), added.end(), firstRecord);
  if (!sortSpecs_.isEmpty()) {
    // The part in the grid's order, after the rows shown (the parts come so;
    // a part that does not is caught here and the grid orders everything).
    const int logical = columns_.indexOf(sortSpecs_.front().column);
    std::vector<int> records = added;
    // Ranks compare only within one keysOf call, so the last record shown goes in front as index 0
    // and the part starts at index 1. With k = 0, 2, 1, 2 for records 99 to 102, the new rows are
    // 101, 100, 102.
    if (!rows_.empty()) records.insert(records.begin(), rows_.back());
    const std::vector<double> k = keysOf(logical, records);
    const size_t offset = rows_.empty() ? 0 : 1;
    std::vector<size_t> order(added.size());
    std::iota(order.begin(), order.end(), offset);
    std::stable_sort(order.begin(), order.end(), [&k](size_t a, size_t b) { return k[a] < k[b]; });
    // A new record below the last one shown belongs further up, so everything is ordered again. An
    // equal key may follow it.
    if (offset && !order.empty() && k[order.front()] < k[0]) {
      invalidate();
      return;
    }
    for (size_t i = 0; i < order.size(); ++i) added[i] = records[order[i]];
  }
  const int first = int(rows_.size());
  // Sent while rows_ still has its old size; rowsAppended follows once rows, inverse map and count
  // agree again.
  emit aboutToAppendRows(first, first + count - 1);
  rows_.insert(rows_.end(), added.begin(), added.end());
  rowOfRecord_.resize(size_t(firstRecord + count), -1);
  for (size_t row = size_t(first); row < rows_.size(); ++row)
    rowOfRecord_[size_t(rows_[row])] = int(row);
  root_->count = int(rows_.size());
  // The keys were ranks among the records read before.
  std::fill(keysValid_.begin(), keysValid_.end(), false);
  ++generation_;
  emit rowsAppended(first, count);
}

int GridData::recordAt(int row) const {
  ensureBuilt();
  return row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)] : -1;
}

int GridData::rowOfRecord(int record) const {
  ensureBuilt();
  // The result is -1 both for a record out of range and for one that the filters hide.
  return record >= 0 && record < int(rowOfRecord_.size()) ? rowOfRecord_[size_t(record)] : -1;
}

bool GridData::isGrouped() const {
  ensureBuilt();
  return root_->hasSubgroups();
}

const GridGroup &GridData::root() const {
  ensureBuilt();
  return *root_;
}

const GridGroup *GridData::groupOfRow(int row) const {
  ensureBuilt();
  const GridGroup *g = root_.get();
  while (g->hasSubgroups()) {
    // Finds the first child that starts after the row; the one before it holds the row. With
    // children starting at 0, 3 and 7, row 5 stops at 7 and steps back to 3. The descent repeats
    // until a group has no subgroups.
    const auto it = std::upper_bound(g->children.begin(), g->children.end(), row,
                                     [](int r, const auto &child) { return r < child->first; });
    if (it == g->children.begin()) return g;
    g = std::prev(it)->get();
  }
  return g;
}

int GridData::findNext(int logical, const QString &prefix, int fromRow) const {
  completeRows();
  const int n = rowCount();
  if (prefix.isEmpty() || n == 0 || logical < 0 || logical >= columns_.count()) return -1;
  for (int i = 1; i <= n; ++i) {
    // Starts after fromRow and wraps, trying fromRow itself last: with 5 rows and fromRow 3 the
    // order is 4, 0, 1, 2, 3. Any negative fromRow starts at row 0.
    const int row = ((fromRow < 0 ? -1 : fromRow) + i) % n;
    if (displayText(rows_[size_t(row)], logical).startsWith(prefix, Qt::CaseInsensitive))
      return row;
  }
  return -1;
}

void GridData::forEachRow(const std::function<void(const GridGroup *, int)> &visit) const {
  // Loading is finished before the walk, so it covers the whole list and not just the parts read
  // so far.
  completeRows();
  ensureBuilt();
  // Depth first: a group is visited with row -1 before its content, and rows are visited with a
  // null group. The std::function lets the lambda call itself.
  std::function<void(const GridGroup &)> walk = [&](const GridGroup &g) {
    if (g.hasSubgroups()) {
      for (const auto &child : g.children) {
        visit(child.get(), -1);
        walk(*child);
      }
    } else {
      for (int row = g.first; row < g.first + g.count; ++row) visit(nullptr, row);
    }
  };
  walk(*root_);
}

// ---------------------------------------------------------------- cells

QVariant GridData::value(int record, int logical) const {
  if (!table_ || record < 0 || record >= table_->loadedRecordCount()) return {};
  resolveFields();
  const int f = fieldIndexes_.at(size_t(logical));
  // The field takes precedence over the column's value function. If that function throws, the cell
  // counts as null.
  if (f >= 0) return table_->recordValue(record, f);
  const GridColumn &c = columns_.at(logical);
  if (c.value) return guarded([&] { return c.value(*table_, record); }, QVariant());
  return {};
}

QString GridData::displayText(int record, int logical) const {
  if (!table_ || record < 0 || record >= table_->loadedRecordCount()) return {};
  const GridColumn &c = columns_.at(logical);
  // The column's own text function overrides everything below: items, then check mark, then the
  // field's formatting, then plain conversion.
  if (c.displayText) return guarded([&] { return c.displayText(*table_, record); }, QString());
  const QVariant v = value(record, logical);
  if (!c.items.empty()) {
    if (v.isNull()) return {};
    const GridComboItem *item = FindComboItem(c.items, v.toString());
    // A value without a matching item shows as empty, not as the raw value.
    return item ? item->description : QString();
  }
  if (c.kind == GridDisplayKind::CheckMark)
    return isTruthy(v) ? QStringLiteral("Sì") : QStringLiteral("No");
  // The index can be read directly because value has just resolved the fields.
  const int f = fieldIndexes_.at(size_t(logical));
  if (f >= 0) return table_->field(f)->textOf(v);
  if (v.isNull()) return {};
  if (c.valueType == FieldType::Float) return GeneralNumberText(v.toDouble());
  return v.toString();
}

int GridData::imageIndex(int record, int logical) const {
  if (!table_ || record < 0 || record >= table_->loadedRecordCount()) return -1;
  const GridColumn &c = columns_.at(logical);
  // The image function comes first, then the item's image, then image 0 for a true value; -1 means
  // no image.
  if (c.image) return guarded([&] { return c.image(*table_, record); }, -1);
  const QVariant v = value(record, logical);
  if (!c.items.empty()) {
    if (v.isNull()) return -1;
    const GridComboItem *item = FindComboItem(c.items, v.toString());
    return item ? item->imageIndex : -1;
  }
  return isTruthy(v) ? 0 : -1;
}

bool GridData::isChecked(int record, int logical) const {
  return isTruthy(value(record, logical));
}

GridStyle GridData::cellStyle(int record, int logical) const {
  if (!table_ || record < 0 || record >= table_->loadedRecordCount()) return {};
  const GridColumn &c = columns_.at(logical);
  if (c.style) {
    const GridStyle s = guarded([&] { return c.style(*table_, record); }, GridStyle());
    // An empty column style, also the result of a function that threw, lets the row style apply.
    // The two are never merged.
    if (!s.isNone()) return s;
  }
  if (rowStyle_) return guarded([&] { return rowStyle_(*table_, record); }, GridStyle());
  return {};
}

QString GridData::linkTarget(int record, int logical) const {
  if (!table_ || record < 0 || record >= table_->loadedRecordCount()) return {};
  const GridColumn &c = columns_.at(logical);
  if (c.link) return guarded([&] { return c.link(*table_, record); }, QString());
  // Without a link function the shown text is itself the target.
  return displayText(record, logical);
}

// ---------------------------------------------------------------- summaries

QVariant GridData::summaryValue(SummaryKind kind, int logical, int firstRow, int count) const {
  ensureBuilt();
  const int last = std::min(firstRow + count, int(rows_.size()));
  if (kind == SummaryKind::None) return {};
  // Count takes rows, including those with null cells, and gives 0 for none. The other kinds use
  // only values that convert to numbers: for 4, null and 8, Count is 3, Sum 12 and Average 6.
  if (kind == SummaryKind::Count) return std::max(0, last - firstRow);
  double sum = 0, lowest = 0, highest = 0;
  int n = 0;
  for (int row = std::max(0, firstRow); row < last; ++row) {
    const QVariant v = value(rows_[size_t(row)], logical);
    if (v.isNull()) continue;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) continue;
    // The first number sets both bounds; starting from 0 would make 0 the minimum of purely
    // positive values.
    lowest = n == 0 ? d : std::min(lowest, d);
    highest = n == 0 ? d : std::max(highest, d);
    sum += d;
    ++n;
  }
  // Without any number there is no total, so the result is null and summaryText shows nothing
  // instead of 0.
  if (n == 0) return {};
  switch (kind) {
    case SummaryKind::Sum:
      return sum;
    case SummaryKind::Min:
      return lowest;
    case SummaryKind::Max:
      return highest;
    case SummaryKind::Average:
      return sum / n;
    default:
      return {};
  }
}

QString GridData::summaryText(const GridSummary &summary, int logical, int firstRow,
                              int count) const {
  const QVariant v = summaryValue(summary.kind, logical, firstRow, count);
  if (v.isNull()) return {};
  if (!IsBlank(summary.format)) return FormatNumber(summary.format, v.toDouble());
  if (summary.kind == SummaryKind::Count) return QString::number(v.toInt());
  return GeneralNumberText(v.toDouble());
}

bool GridData::hasFooter() const {
  for (int i = 0; i < columns_.count(); ++i)
    if (isShown(i) && !columns_.at(i).footerSummary.isNone()) return true;
  return false;
}

QString GridData::footerText(int logical) const {
  // Building raises generation_, so it has to happen before the comparison below; otherwise an
  // outdated text would look current.
  ensureBuilt();
  const GridColumn &c = columns_.at(logical);
  if (c.footerSummary.isNone()) return {};
  if (footerGeneration_.size() != size_t(columns_.count())) {
    // -1 marks a text not computed yet. The vectors are set up again when the number of columns
    // changes.
    footerGeneration_.assign(size_t(columns_.count()), -1);
    footerTexts_.assign(size_t(columns_.count()), QString());
  }
  if (footerGeneration_[size_t(logical)] != generation_) {
    footerTexts_[size_t(logical)] = summaryText(c.footerSummary, logical, 0, int(rows_.size()));
    footerGeneration_[size_t(logical)] = generation_;
  }
  return footerTexts_[size_t(logical)];
}

QString GridData::groupText(const GridGroup &group) const {
  ensureBuilt();
  if (group.level < 0 || group.column < 0) return {};
  if (group.textGeneration == generation_) return group.text;
  // A caption Impiego, a first row showing Mais and a count of 12 give "Impiego : Mais (12)".
  // Summaries of hidden columns are included too.
  QString text = caption(group.column) + QStringLiteral(" : ") +
                 displayText(rows_[size_t(group.first)], group.column);
  QStringList summaries;
  for (int i = 0; i < columns_.count(); ++i) {
    const GridSummary &s = columns_.at(i).groupSummary;
    if (s.isNone()) continue;
    const QString t = summaryText(s, i, group.first, group.count);
    if (!t.isEmpty()) summaries << t;
  }
  if (!summaries.isEmpty())
    text += QStringLiteral(" (") + summaries.join(QStringLiteral(", ")) + ')';
  // The rewrite function receives the finished text, which also stands if the function throws.
  if (groupTextRewrite_) text = guarded([&] { return groupTextRewrite_(group, text); }, text);
  group.text = text;
  group.textGeneration = generation_;
  return text;
}

namespace {

// The column of `to` that shows what the named column of `from` shows.
const GridColumn *matchingColumn(const GridData &from, const QString &name, const GridData &to) {
  const GridColumn *source = from.column(name);
  if (!source) return nullptr;
  // Column names carry the prefix of their own grid, so columns with a field are matched by field
  // name, the first match winning. Only those without a field are matched by full name.
  if (source->fieldName.isEmpty()) return to.column(source->name);
  for (int i = 0; i < to.columnCount(); ++i)
    if (to.columns().at(i).fieldName.compare(source->fieldName, Qt::CaseInsensitive) == 0)
      return &to.columns().at(i);
  return nullptr;
}

}  // namespace

void CopyGridSortOrder(const GridData &from, GridData &to, const QStringList &fields) {
  QList<GridSortSpec> specs;
  for (const GridSortSpec &s : from.sortOrder()) {
    const GridColumn *source = from.column(s.column);
    // An empty field list copies every entry. Otherwise entries pass only if their source column
    // exists and shows a listed field.
    if (!fields.isEmpty() && (!source || !fields.contains(source->fieldName, Qt::CaseInsensitive)))
      continue;
    if (const GridColumn *c = matchingColumn(from, s.column, to)) specs.append({c->name, s.order});
  }
  // Replaces the target's order even when nothing matched, which leaves it unsorted.
  to.setSortOrder(specs);
}

void CopyGridColumnFilters(const GridData &from, GridData &to) {
  QMap<QString, QString> filters;
  const QMap<QString, QString> source = from.columnFilters();
  for (auto it = source.begin(); it != source.end(); ++it)
    if (const GridColumn *c = matchingColumn(from, it.key(), to))
      filters.insert(c->name, it.value());
  // The target's former filters are lost, and setColumnFilters drops those for columns that are
  // not filterable there.
  to.setColumnFilters(filters);
}
