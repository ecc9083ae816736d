#include "Common/MemTable.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "Common/NumberText.h"
#include "Common/VekError.h"

namespace {

QString key(const QString &name) {
  return name.trimmed().toLower();
}

bool isText(const QVariant &v) {
  const int id = v.metaType().id();
  return id == QMetaType::QString || id == QMetaType::QChar;
}

bool isNumber(const QVariant &v) {
  switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
      return true;
    default:
      return false;
  }
}

// Order of two values: nulls first, texts without regard to case.
int compareValues(const QVariant &a, const QVariant &b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  if (isText(a) && isText(b)) return a.toString().compare(b.toString(), Qt::CaseInsensitive);
  if (isNumber(a) && isNumber(b)) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  const QPartialOrdering order = QVariant::compare(a, b);
  if (order == QPartialOrdering::Less) return -1;
  if (order == QPartialOrdering::Greater) return 1;
  if (order == QPartialOrdering::Equivalent) return 0;
  return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

// compareValues of two cells, texts compared in place.
int compareCells(const CellRow &a, const CellRow &b, int i) {
  QStringView x, y;
  if (a.textAt(i, x) && b.textAt(i, y)) return x.compare(y, Qt::CaseInsensitive);
  return compareValues(a.at(i), b.at(i));
}

FieldType typeOfColumn(const QSqlField &column) {
  switch (column.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return FieldType::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
      return FieldType::Float;
    case QMetaType::Bool:
      return FieldType::Boolean;
    case QMetaType::QDate:
      return FieldType::Date;
    case QMetaType::QDateTime:
      return FieldType::DateTime;
    case QMetaType::QByteArray:
      return FieldType::Blob;
    default:
      return FieldType::String;
  }
}

}  // namespace

// ---------------------------------------------------------------- Field

Field::Field(MemTable *table, const QString &name, FieldType type, int size, bool calculated)
    : QObject(table),
      table_(table),
      name_(name),
      type_(type),
      size_(size),
      calculated_(calculated) {
  setObjectName(table->objectName().trimmed() + name);
}

QVariant Field::value() const {
  return table_->currentValue(index_);
}

QString Field::asString() const {
  const QVariant v = value();
  if (v.isNull()) return QString();
  if (type_ == FieldType::Float) return GeneralNumberText(v.toDouble());
  if (type_ == FieldType::Date) return DateText(v.toDate());
  if (type_ == FieldType::DateTime) return DateTimeText(v.toDateTime());
  return v.toString();
}

int Field::asInteger() const {
  const QVariant v = value();
  if (v.isNull()) return 0;
  bool ok = false;
  const int n = v.toInt(&ok);
  if (!ok) throw VekError(QStringLiteral("Il valore del campo %1 non è un intero").arg(name_));
  return n;
}

double Field::asFloat() const {
  const QVariant v = value();
  if (v.isNull()) return 0.0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) throw VekError(QStringLiteral("Il valore del campo %1 non è un numero").arg(name_));
  return d;
}

bool Field::asBoolean() const {
  const QVariant v = value();
  return !v.isNull() && v.toBool();
}

QString Field::textOf(const QVariant &v) const {
  if (v.isNull()) return QString();
  switch (type_) {
    case FieldType::Float:
      return FormatNumber(displayFormat_, v.toDouble());
    case FieldType::Integer:
    case FieldType::AutoInc:
      return displayFormat_.isEmpty() ? v.toString() : FormatNumber(displayFormat_, v.toDouble());
    case FieldType::Date:
      return v.canConvert<QDate>() && v.toDate().isValid() ? DateText(v.toDate()) : v.toString();
    case FieldType::DateTime: {
      const QDateTime dt = v.toDateTime();
      if (!dt.isValid()) return v.toString();
      return dt.time() == QTime(0, 0) ? DateText(dt.date()) : DateTimeText(dt);
    }
    case FieldType::Boolean:
      return v.toBool() ? QStringLiteral("Sì") : QStringLiteral("No");
    case FieldType::Blob:
      return QString();
    default:
      return v.toString();
  }
}

QString Field::displayText() const {
  return textOf(value());
}

QVariant Field::convert(const QVariant &v) const {
  if (v.isNull()) return QVariant();
  auto fail = [&]() -> QVariant {
    throw VekError(
        QStringLiteral("'%1' non è un valore valido per il campo %2").arg(v.toString(), name_));
  };
  bool ok = true;
  switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
      // The declared size is a display hint: a value wider than it is kept
      // whole, since a cut name no longer matches its stored row.
      return v.toString();
    case FieldType::Integer:
    case FieldType::AutoInc: {
      const qlonglong n = isText(v) ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
      if (!ok) return fail();
      return n;
    }
    case FieldType::Float: {
      double d = 0;
      if (isText(v)) {
        const QString s = v.toString().trimmed();
        d = DisplayLocale().toDouble(s, &ok);
        if (!ok) d = s.toDouble(&ok);
      } else {
        d = v.toDouble(&ok);
      }
      if (!ok) return fail();
      return d;
    }
    case FieldType::Boolean:
      if (isText(v)) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1")) return true;
        if (s == QLatin1String("false") || s == QLatin1String("0")) return false;
        return fail();
      }
      if (!v.canConvert<bool>()) return fail();
      return v.toBool();
    case FieldType::Date: {
      QDate d;
      if (v.metaType().id() == QMetaType::QDateTime)
        d = v.toDateTime().date();
      else if (isText(v)) {
        const QString s = v.toString().trimmed();
        d = QDate::fromString(s, Qt::ISODate);
        if (!d.isValid()) d = QDate::fromString(s, QStringLiteral("d/M/yyyy"));
      } else
        d = v.toDate();
      if (!d.isValid()) return fail();
      return d;
    }
    case FieldType::DateTime: {
      QDateTime dt;
      if (v.metaType().id() == QMetaType::QDate)
        dt = v.toDate().startOfDay();
      else if (isText(v)) {
        const QString s = v.toString().trimmed();
        dt = QDateTime::fromString(s, Qt::ISODate);
        if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("d/M/yyyy H:mm:ss"));
        if (!dt.isValid()) dt = QDate::fromString(s, QStringLiteral("d/M/yyyy")).startOfDay();
      } else
        dt = v.toDateTime();
      if (!dt.isValid()) return fail();
      return dt;
    }
    case FieldType::Blob:
      return v.toByteArray();
  }
  return v;
}

void Field::setValue(const QVariant &newValue) {
  MemTable &t = *table_;
  if (!t.isEditing())
    throw VekError(
        QStringLiteral("Il dataset %1 non è in modifica: impossibile assegnare il campo %2")
            .arg(t.objectName(), name_));
  if (t.state_ != MemTable::State::SetKey && (readOnly_ || calculated_))
    throw VekError(QStringLiteral("Il campo %1 non può essere modificato").arg(name_));
  const QVariant converted = convert(newValue);
  if (t.state_ == MemTable::State::SetKey) {
    t.buffer_[index_] = converted;
    return;
  }
  if (onValidate) onValidate(*this, converted);
  t.storeValue(index_, converted);
  if (onChange) onChange(*this);
}

// ---------------------------------------------------------------- MemTable

MemTable::MemTable(const QString &name, QObject *parent) : QObject(parent) {
  setObjectName(name);
}

MemTable::~MemTable() = default;

void MemTable::requireOpen() const {
  if (state_ == State::Inactive)
    throw VekError(QStringLiteral("Il dataset %1 è chiuso").arg(objectName()));
}

Field *MemTable::addField(const QString &name, FieldType type, int size, bool calculated) {
  const QString n = name.trimmed();
  if (n.isEmpty()) throw VekError(QStringLiteral("Nome di campo vuoto in %1").arg(objectName()));
  if (fieldIndex_.contains(key(n)))
    throw VekError(QStringLiteral("Il campo %1 esiste già in %2").arg(n, objectName()));
  // Rows already there keep the values their calculated fields had, and a
  // new calculated field stays null on them until they are computed again
  // (rows of a list still loading come with the new field).
  for (int r = 0; r < int(rows_.size()); ++r) ensureCalculated(r);
  auto *f = new Field(this, n, type, size, calculated);
  f->index_ = int(fields_.size());
  fields_.push_back(f);
  fieldIndex_.insert(key(n), f->index_);
  exactFieldIndex_.insert(n, f->index_);
  for (StoredRow &row : rows_) row.cells.appendNull();
  if (isEditing()) buffer_.append(QVariant());
  key_.clear();
  emit dataReset();
  return f;
}

Field *MemTable::addCalculatedField(const QString &name, FieldType type, Field::CalcFunction calc) {
  Field *f = addField(name, type, 0, true);
  f->setCalcFunction(std::move(calc));
  return f;
}

void MemTable::removeField(const QString &name) {
  const int i = fieldIndex(name);
  if (i < 0) return;
  if (isEditing()) cancel();
  calculateAll();
  for (StoredRow &row : rows_) row.cells.removeAt(i);
  key_.clear();
  delete fields_[size_t(i)];
  fields_.erase(fields_.begin() + i);
  reindexFields();
  emit dataReset();
}

void MemTable::reindexFields() {
  fieldIndex_.clear();
  exactFieldIndex_.clear();
  sortIndexes_.clear();
  for (size_t i = 0; i < fields_.size(); ++i) {
    fields_[i]->index_ = int(i);
    fieldIndex_.insert(key(fields_[i]->name_), int(i));
    exactFieldIndex_.insert(fields_[i]->name_, int(i));
  }
  QStringList kept;
  for (const QString &s : sortFields_)
    if (fieldIndex(s) >= 0) {
      kept << s;
      sortIndexes_.push_back(fieldIndex(s));
    }
  sortFields_ = kept;
}

Field *MemTable::findField(const QString &name) const {
  const int i = fieldIndex(name);
  return i < 0 ? nullptr : fields_[size_t(i)];
}

Field *MemTable::fieldByName(const QString &name) const {
  Field *f = findField(name);
  if (!f) throw VekError(QStringLiteral("%1: campo '%2' non trovato").arg(objectName(), name));
  return f;
}

int MemTable::fieldIndex(const QString &name) const {
  const auto exact = exactFieldIndex_.constFind(name);
  if (exact != exactFieldIndex_.constEnd()) return *exact;
  return fieldIndex_.value(key(name), -1);
}

QStringList MemTable::fieldNames() const {
  QStringList names;
  for (const Field *f : fields_) names << f->name_;
  return names;
}

void MemTable::open() {
  if (state_ != State::Inactive) return;
  setState(State::Browse);
  rebuildView();
  setCurrent(view_.empty() ? -1 : 0);
  emit dataReset();
  emit rowsLoaded();
}

void MemTable::close() {
  if (state_ == State::Inactive) return;
  if (isEditing()) cancel();
  dropMoreRows();
  releaseRows();
  view_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  setState(State::Inactive);
  emit dataReset();
}

void MemTable::releaseRows() {
  // A long list is freed on the next turn of the event loop, after the
  // list that replaces it shows (freeing the MRL list of 89.284 rows takes
  // 32 ms); on the same thread, since freeing on a worker thread while the
  // next list allocated made both wait on the allocator (36 ms slower).
  constexpr size_t kFreedLater = 2000;
  if (rows_.size() >= kFreedLater && QCoreApplication::instance()) {
    auto released = std::make_shared<std::vector<StoredRow>>(std::move(rows_));
    QTimer::singleShot(0, QCoreApplication::instance(), [released] { released->clear(); });
  }
  rows_.clear();
}

void MemTable::emptyTable() {
  if (isEditing()) cancel();
  dropMoreRows();
  rows_.clear();
  view_.clear();
  nextAutoInc_ = 1;
  setCurrent(-1);
  emit dataReset();
}

MemTable::RowReader MemTable::RowsOf(QSqlQuery &query) {
  return [&query, columns = query.record().count()](CellWriter &cells) {
    if (!query.next()) return false;
    for (int c = 0; c < columns; ++c) cells.setValue(c, query.value(c));
    return true;
  };
}

void MemTable::loadFromQuery(QSqlQuery &query) {
  loadRows(query.record(), RowsOf(query));
}

std::vector<int> MemTable::prepareColumns(const QSqlRecord &record) {
  for (int i = fieldCount() - 1; i >= 0; --i)
    if (fields_[size_t(i)]->autoCreated_ && record.indexOf(fields_[size_t(i)]->name_) < 0)
      removeField(fields_[size_t(i)]->name_);
  std::vector<int> target(size_t(record.count()));
  for (int c = 0; c < record.count(); ++c) {
    const QSqlField column = record.field(c);
    Field *f = findField(column.name());
    if (!f) {
      const FieldType type = typeOfColumn(column);
      f = addField(column.name(), type,
                   type == FieldType::String ? std::max(0, column.length()) : 0);
      f->autoCreated_ = true;
    }
    target[size_t(c)] = f->index_;
  }
  return target;
}

void MemTable::readRows(const RowReader &next) {
  const std::uint64_t pending = calculatedBits();
  const size_t before = rows_.size();
  CellRow::Builder row(fieldCount(), loadTargets_);
  try {
    while (next(row)) rows_.push_back(StoredRow{row.take(), pending});
  } catch (...) {
    rows_.resize(before);
    throw;
  }
}

void MemTable::loadRows(const QSqlRecord &record, const RowReader &next) {
  if (isEditing()) cancel();
  // Rows are appended to a whole table.
  completeLoad();
  beginLoadedColumns(record);
  readRows(next);
  calculateForOrder(sortIndexes_);
  sortRows();
  if (state_ == State::Inactive) setState(State::Browse);
  rebuildView();
  setCurrent(view_.empty() ? -1 : 0);
  emit dataReset();
  emit rowsLoaded();
}

// ---------------------------------------------------------------- loading in parts

void MemTable::setMoreRows(MoreRows more, const QString &orderField) {
  if (!sortIndexes_.empty() || filter_)
    throw VekError(
        QStringLiteral("%1: una tabella ordinata o filtrata si legge intera").arg(objectName()));
  moreRows_ = std::move(more);
  partsOrderField_ = orderField;
  if (!moreTimer_) {
    moreTimer_ = new QTimer(this);
    moreTimer_->setSingleShot(true);
    moreTimer_->setInterval(0);
    connect(moreTimer_, &QTimer::timeout, this, [this] {
      if (readPartOrTell()) moreTimer_->start();
    });
  }
  moreTimer_->start();
}

void MemTable::beginLoadedColumns(const QSqlRecord &record) {
  loadTargets_ = prepareColumns(record);
}

void MemTable::appendLoadedRows(const RowReader &next) {
  const int first = int(view_.size());
  const size_t before = rows_.size();
  readRows(next);
  for (size_t r = before; r < rows_.size(); ++r) view_.push_back(int(r));
  if (int(view_.size()) > first) emit rowsAppended(first, int(view_.size()) - first);
}

bool MemTable::loadMorePart() {
  if (!moreRows_) return false;
  bool more = false;
  // A copy runs: what the part's signals set off may read the rest itself
  // (and end the load) while this part is still being read.
  const MoreRows readPart = moreRows_;
  try {
    more = readPart();
  } catch (...) {
    // The list keeps what was read; nothing more is read.
    dropMoreRows();
    throw;
  }
  if (!more) dropMoreRows();
  return more;
}

bool MemTable::readPartOrTell() {
  try {
    return loadMorePart();
  } catch (const VekError &error) {
    emit loadFailed(error.message());
    return false;
  }
}

void MemTable::completeLoad() const {
  // Asked for by whatever reads the table: a part that fails leaves the
  // rows read before it and tells, as a turn of the event loop does.
  auto *self = const_cast<MemTable *>(this);
  while (self->readPartOrTell()) {
  }
}

void MemTable::dropMoreRows() {
  if (!moreRows_) return;
  moreRows_ = {};
  partsOrderField_.clear();
  if (moreTimer_) moreTimer_->stop();
  emit loadCompleted();
}

QVariant MemTable::recordValue(int record, int field) const {
  if (moreRows_ && record >= loadedRecordCount()) completeLoad();
  if ((state_ == State::Edit || state_ == State::Insert) && record == current_)
    return buffer_.at(field);
  return rowValue(view_.at(size_t(record)), field);
}

QVariant MemTable::recordValue(int record, const QString &name) const {
  return recordValue(record, fieldByName(name)->index_);
}

QVariant MemTable::rowValue(int row, int field) const {
  if (moreRows_ && row >= int(rows_.size())) completeLoad();
  const StoredRow &values = rows_.at(size_t(row));
  if (values.pending) ensureFieldCalculated(row, field);
  return values.cells.at(field);
}

MemTable::Row MemTable::rowValues(int row) const {
  if (moreRows_ && row >= int(rows_.size())) completeLoad();
  const StoredRow &values = rows_.at(size_t(row));
  ensureCalculated(row);
  return values.cells.values();
}

QVariant MemTable::rowValue(int row, const QString &name) const {
  return rowValue(row, fieldByName(name)->index_);
}

void MemTable::setCalcValue(int row, const QString &name, const QVariant &value) {
  Field *f = fieldByName(name);
  // Computing the row later must not overwrite what is set now.
  if (f->calculated_ || onCalcFields) ensureCalculated(row);
  rows_.at(size_t(row)).cells.set(f->index_, f->convert(value));
}

void MemTable::calculate(int row) {
  rows_[size_t(row)].pending = calculatedBits();
  calculatePending(row);
}

void MemTable::calculatePending(int row) {
  const std::uint64_t pending = rows_[size_t(row)].pending;
  if (onCalcFields) {
    // Marked first: a calc function reading its own row sees the fields
    // before it computed and the others as they are, as in one pass.
    rows_[size_t(row)].pending = 0;
    for (Field *f : fields_)
      if (f->calc_) rows_[size_t(row)].cells.set(f->index_, f->calc_(*this, row));
    onCalcFields(*this, row);
    return;
  }
  for (Field *f : fields_)
    if (f->calc_ && (pending & pendingBit(f->index_))) ensureFieldCalculated(row, f->index_);
}

void MemTable::calculateField(int row, int field) {
  if (onCalcFields) {
    calculatePending(row);
    return;
  }
  // Marked first: a calc function that reads its own field sees it as it
  // is; one that reads another calculated field has it computed.
  const std::uint64_t bit = pendingBit(field);
  rows_[size_t(row)].pending &= ~bit;
  for (Field *f : fields_)
    if (f->calc_ && pendingBit(f->index_) == bit) {
      const QVariant value = f->calc_(*this, row);
      rows_[size_t(row)].cells.set(f->index_, value);
    }
}

std::uint64_t MemTable::calculatedBits() const {
  if (onCalcFields) return ~std::uint64_t(0);
  std::uint64_t bits = 0;
  for (const Field *f : fields_)
    if (f->calc_) bits |= pendingBit(f->index_);
  return bits;
}

void MemTable::calculateAll() {
  for (int r = 0; r < rowCount(); ++r) ensureCalculated(r);
}

int MemTable::pendingCalculations() const {
  return int(
      std::count_if(rows_.begin(), rows_.end(), [](const StoredRow &row) { return row.pending; }));
}

void MemTable::calculateForOrder(const std::vector<int> &fieldIndexes) {
  for (int i : fieldIndexes)
    if (fields_[size_t(i)]->calculated_) {
      if (onCalcFields) {
        calculateAll();
        return;
      }
      for (int r = 0; r < rowCount(); ++r) ensureFieldCalculated(r, i);
    }
}

void MemTable::refreshCalculated() {
  const std::uint64_t pending = calculatedBits();
  for (StoredRow &row : rows_) row.pending = pending;
  calculateForOrder(sortIndexes_);
  emit dataReset();
}

void MemTable::appendRow(const Row &values) {
  appendRows({values});
}

void MemTable::appendRows(const std::vector<Row> &rows) {
  requireOpen();
  completeLoad();
  if (isEditing()) post();
  if (rows.empty()) return;
  if (rows.size() == 1) {
    insertConverted(convertRow(rows.front()));
  } else {
    rows_.reserve(rows_.size() + rows.size());
    const std::uint64_t pending = calculatedBits();
    for (const Row &values : rows)
      rows_.push_back(StoredRow{CellRow::fromValues(convertRow(values), fieldCount()), pending});
    calculateForOrder(sortIndexes_);
    // A stable sort keeps equal rows in arrival order, as inserting them one
    // by one at their sorted place does.
    sortRows();
  }
  rebuildView();
  if (current_ < 0 && !view_.empty()) setCurrent(0);
  emit dataReset();
}

MemTable::Row MemTable::convertRow(const Row &values) {
  Row row(fieldCount());
  for (int i = 0; i < fieldCount() && i < values.size(); ++i)
    row[i] = fields_[size_t(i)]->convert(values.at(i));
  for (Field *f : fields_)
    if (f->type_ == FieldType::AutoInc) {
      if (row[f->index_].isNull())
        row[f->index_] = nextAutoInc_++;
      else
        nextAutoInc_ = std::max(nextAutoInc_, row[f->index_].toLongLong() + 1);
    }
  return row;
}

void MemTable::insertConverted(const Row &values) {
  CellRow row = CellRow::fromValues(values, fieldCount());
  int at = int(rows_.size());
  calculateForOrder(sortIndexes_);
  if (!sortIndexes_.empty()) at = sortedPosition(row);
  rows_.insert(rows_.begin() + at, StoredRow{std::move(row), 0});
  calculate(at);
}

QVariant MemTable::currentValue(int field) const {
  if (isEditing()) return buffer_.at(field);
  if (current_ < 0) return QVariant();
  return rowValue(view_[size_t(current_)], field);
}

void MemTable::storeValue(int field, const QVariant &value) {
  buffer_[field] = value;
  emit recordChanged(current_);
}

void MemTable::setState(State state) {
  if (state_ == state) return;
  state_ = state;
  emit stateChanged();
}

void MemTable::rebuildView() {
  view_.clear();
  view_.reserve(rows_.size());
  for (int r = 0; r < int(rows_.size()); ++r)
    if (!filter_ || r == insertedRow_ || filter_(*this, r)) view_.push_back(r);
}

bool MemTable::rowLess(const CellRow &a, const CellRow &b) const {
  for (int i : sortIndexes_) {
    const int c = compareCells(a, b, i);
    if (c != 0) return sortAscending_ ? c < 0 : c > 0;
  }
  return false;
}

int MemTable::sortedPosition(const CellRow &row) const {
  const auto it = std::upper_bound(
      rows_.begin(), rows_.end(), row,
      [this](const CellRow &a, const StoredRow &b) { return rowLess(a, b.cells); });
  return int(it - rows_.begin());
}

void MemTable::sortRows() {
  if (sortIndexes_.empty()) return;
  std::stable_sort(rows_.begin(), rows_.end(), [this](const StoredRow &a, const StoredRow &b) {
    return rowLess(a.cells, b.cells);
  });
}

void MemTable::setCurrent(int record) {
  // A record past those read needs the rest; the first ones do not.
  if (moreRows_ && record >= loadedRecordCount()) completeLoad();
  const int count = loadedRecordCount();
  if (count == 0)
    record = -1;
  else
    record = std::clamp(record, 0, count - 1);
  bof_ = eof_ = count == 0;
  if (record == current_) return;
  current_ = record;
  emit currentChanged(current_);
}

void MemTable::first() {
  requireOpen();
  if (isEditing()) post();
  setCurrent(0);
  bof_ = true;
  eof_ = view_.empty();
}

void MemTable::last() {
  requireOpen();
  if (isEditing()) post();
  setCurrent(recordCount() - 1);
  eof_ = true;
  bof_ = view_.empty();
}

void MemTable::next() {
  requireOpen();
  if (isEditing()) post();
  if (moreRows_ && current_ >= loadedRecordCount() - 1) completeLoad();
  if (current_ >= recordCount() - 1) {
    eof_ = true;
    return;
  }
  setCurrent(current_ + 1);
}

void MemTable::prior() {
  requireOpen();
  if (isEditing()) post();
  if (current_ <= 0) {
    bof_ = true;
    return;
  }
  setCurrent(current_ - 1);
}

void MemTable::moveTo(int record) {
  requireOpen();
  if (isEditing()) post();
  setCurrent(record);
}

bool MemTable::locate(const QString &fieldName, const QVariant &value, bool caseInsensitive) {
  requireOpen();
  const int f = fieldByName(fieldName)->index_;
  if (isEditing()) post();
  for (int rec = 0; rec < recordCount(); ++rec) {
    const QVariant v = rowValue(view_[size_t(rec)], f);
    bool match;
    if (v.isNull() || value.isNull())
      match = v.isNull() == value.isNull();
    else if (isText(v) && isText(value) && !caseInsensitive)
      match = v.toString() == value.toString();
    else
      match = compareValues(v, value) == 0;
    if (match) {
      setCurrent(rec);
      return true;
    }
  }
  return false;
}

void MemTable::edit() {
  requireOpen();
  if (state_ == State::Edit || state_ == State::Insert) return;
  if (readOnly_)
    throw VekError(QStringLiteral("Il dataset %1 è di sola lettura").arg(objectName()));
  if (state_ == State::SetKey) setState(State::Browse);
  completeLoad();
  if (current_ < 0) {
    append();
    return;
  }
  buffer_ = rowValues(view_[size_t(current_)]);
  setState(State::Edit);
}

void MemTable::enterEditingRow(bool atEnd) {
  requireOpen();
  if (readOnly_)
    throw VekError(QStringLiteral("Il dataset %1 è di sola lettura").arg(objectName()));
  if (state_ == State::SetKey) setState(State::Browse);
  if (isEditing()) post();
  int record = atEnd || current_ < 0 ? recordCount() : current_;
  const int row = record < recordCount() ? view_[size_t(record)] : int(rows_.size());
  rows_.insert(rows_.begin() + row, StoredRow{CellRow(fieldCount()), 0});
  for (int &r : view_)
    if (r >= row) ++r;
  view_.insert(view_.begin() + record, row);
  insertedRow_ = row;
  buffer_ = Row(fieldCount());
  current_ = record;
  bof_ = eof_ = false;
  setState(State::Insert);
  emit recordInserted(record);
  emit currentChanged(current_);
}

void MemTable::insert() {
  enterEditingRow(false);
}
void MemTable::append() {
  enterEditingRow(true);
}

void MemTable::post() {
  if (state_ == State::SetKey) {
    key_ = buffer_;
    setState(State::Browse);
    return;
  }
  if (state_ != State::Edit && state_ != State::Insert) return;
  int row = view_[size_t(current_)];
  if (state_ == State::Insert)
    for (Field *f : fields_)
      if (f->type_ == FieldType::AutoInc && buffer_[f->index_].isNull())
        buffer_[f->index_] = nextAutoInc_++;
  rows_[size_t(row)] = StoredRow{CellRow::fromValues(buffer_, fieldCount()), 0};
  calculate(row);
  insertedRow_ = -1;
  const bool reorder = !sortIndexes_.empty() || filter_;
  if (!sortIndexes_.empty()) {
    calculateForOrder(sortIndexes_);
    StoredRow moved = std::move(rows_[size_t(row)]);
    rows_.erase(rows_.begin() + row);
    const int at = sortedPosition(moved.cells);
    rows_.insert(rows_.begin() + at, std::move(moved));
    row = at;
  }
  buffer_.clear();
  setState(State::Browse);
  if (reorder) {
    rebuildView();
    const auto it = std::find(view_.begin(), view_.end(), row);
    const int record = it == view_.end() ? current_ : int(it - view_.begin());
    current_ = -2;  // forces the notification
    setCurrent(record);
    emit dataReset();
  } else {
    emit recordChanged(current_);
  }
}

void MemTable::cancel() {
  if (state_ == State::SetKey) {
    buffer_.clear();
    setState(State::Browse);
    return;
  }
  if (state_ == State::Edit) {
    buffer_.clear();
    setState(State::Browse);
    emit recordChanged(current_);
    return;
  }
  if (state_ != State::Insert) return;
  const int record = current_;
  rows_.erase(rows_.begin() + insertedRow_);
  view_.erase(view_.begin() + record);
  for (int &r : view_)
    if (r > insertedRow_) --r;
  insertedRow_ = -1;
  buffer_.clear();
  setState(State::Browse);
  emit recordRemoved(record);
  current_ = -2;
  setCurrent(record);
}

void MemTable::remove() {
  requireOpen();
  if (readOnly_)
    throw VekError(QStringLiteral("Il dataset %1 è di sola lettura").arg(objectName()));
  if (state_ == State::Insert) {
    cancel();
    return;
  }
  if (isEditing()) cancel();
  if (current_ < 0) throw VekError(QStringLiteral("Il dataset %1 è vuoto").arg(objectName()));
  completeLoad();
  const int record = current_;
  const int row = view_[size_t(record)];
  rows_.erase(rows_.begin() + row);
  view_.erase(view_.begin() + record);
  for (int &r : view_)
    if (r > row) --r;
  emit recordRemoved(record);
  current_ = -2;
  setCurrent(record);
}

void MemTable::setKey() {
  requireOpen();
  if (isEditing()) post();
  buffer_ = Row(fieldCount());
  setState(State::SetKey);
}

bool MemTable::gotoKey() {
  requireOpen();
  if (state_ == State::SetKey) post();
  for (int rec = 0; rec < recordCount(); ++rec) {
    const int row = view_[size_t(rec)];
    bool match = true;
    for (int i = 0; i < key_.size() && i < fieldCount() && match; ++i)
      if (!key_.at(i).isNull()) match = compareValues(rowValue(row, i), key_.at(i)) == 0;
    if (match) {
      setCurrent(rec);
      return true;
    }
  }
  return false;
}

void MemTable::setSortOrder(const QStringList &names, bool ascending) {
  completeLoad();
  std::vector<int> indexes;
  for (const QString &n : names) indexes.push_back(fieldByName(n)->index_);
  if (isEditing()) post();
  sortFields_ = names;
  sortIndexes_ = indexes;
  sortAscending_ = ascending;
  calculateForOrder(sortIndexes_);
  sortRows();
  rebuildView();
  current_ = -2;
  setCurrent(0);
  emit dataReset();
}

void MemTable::setFilter(FilterPredicate filter) {
  if (isEditing()) post();
  // A row filter is over the whole list; clearing none keeps the parts.
  if (filter) completeLoad();
  filter_ = std::move(filter);
  rebuildView();
  current_ = -2;
  setCurrent(0);
  emit dataReset();
}
