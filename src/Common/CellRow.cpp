#include "Common/CellRow.h"

#include <QString>
#include <QStringDecoder>
#include <cstring>
#include <new>

// The block: the header, the cells, the texts' UTF-16 units.
struct CellRow::Header {
  quint32 width;
  quint32 textLength;
};

namespace {

static_assert(sizeof(CellSlot) == 16);
static_assert(alignof(CellSlot) <= alignof(std::max_align_t));

constexpr std::size_t kCellsOffset = 16;  // the header, padded to a cell's alignment

std::size_t blockSize(int width, std::size_t textLength) {
  return kCellsOffset + std::size_t(width) * sizeof(CellSlot) + textLength * sizeof(char16_t);
}

// The cell a variant fits in place, or a boxed one (kind Boxed).
CellSlot slotOf(const QVariant &value) {
  CellSlot cell;
  cell.kind = CellSlot::Boxed;
  if (!value.isValid()) {
    cell.kind = CellSlot::Null;
    return cell;
  }
  switch (value.metaType().id()) {
    case QMetaType::LongLong:
      cell.kind = CellSlot::LongLong;
      cell.integer = *static_cast<const qlonglong *>(value.constData());
      break;
    case QMetaType::Int:
      cell.kind = CellSlot::Int;
      cell.integer = *static_cast<const int *>(value.constData());
      break;
    case QMetaType::Bool:
      cell.kind = CellSlot::Bool;
      cell.integer = *static_cast<const bool *>(value.constData()) ? 1 : 0;
      break;
    case QMetaType::Double:
      cell.kind = CellSlot::Real;
      cell.real = *static_cast<const double *>(value.constData());
      break;
    default:
      break;
  }
  return cell;
}

}  // namespace

// ---------------------------------------------------------------- VariantCells

void VariantCells::setNull(int column) {
  values_[column] = QVariant(QMetaType::fromType<QString>());
}

void VariantCells::setInteger(int column, qlonglong value) {
  values_[column] = QVariant(value);
}

void VariantCells::setReal(int column, double value) {
  values_[column] = QVariant(value);
}

void VariantCells::setUtf8(int column, const char *text, qsizetype bytes) {
  values_[column] = QVariant(QString::fromUtf8(text, bytes));
}

void VariantCells::setValue(int column, const QVariant &value) {
  values_[column] = value;
}

// ---------------------------------------------------------------- CellRow

std::unique_ptr<std::byte[]> CellRow::allocate(int width, std::size_t textLength) {
  auto block = std::make_unique_for_overwrite<std::byte[]>(blockSize(width, textLength));
  auto *h = reinterpret_cast<Header *>(block.get());
  h->width = quint32(width);
  h->textLength = quint32(textLength);
  return block;
}

CellRow::Header *CellRow::header() const {
  return reinterpret_cast<Header *>(block_.get());
}

CellSlot *CellRow::cells() const {
  return reinterpret_cast<CellSlot *>(block_.get() + kCellsOffset);
}

const char16_t *CellRow::text() const {
  return reinterpret_cast<const char16_t *>(cells() + header()->width);
}

CellRow::CellRow(int width) : block_(allocate(width, 0)) {
  CellSlot *c = cells();
  for (int i = 0; i < width; ++i) new (c + i) CellSlot();
}

CellRow CellRow::fromValues(const QList<QVariant> &values, int width) {
  Builder builder(width, {});
  for (int i = 0; i < width && i < values.size(); ++i) builder.setCell(i, values.at(i));
  return builder.take();
}

CellRow::CellRow(const CellRow &other) : boxes_(other.boxes_) {
  if (!other.block_) return;
  const Header *h = other.header();
  const std::size_t size = blockSize(int(h->width), h->textLength);
  block_ = std::make_unique_for_overwrite<std::byte[]>(size);
  std::memcpy(block_.get(), other.block_.get(), size);
}

CellRow &CellRow::operator=(const CellRow &other) {
  if (this != &other) *this = CellRow(other);
  return *this;
}

int CellRow::size() const {
  return block_ ? int(header()->width) : 0;
}

QVariant CellRow::at(int i) const {
  Q_ASSERT(i >= 0 && i < size());
  const CellSlot &cell = cells()[i];
  switch (cell.kind) {
    case CellSlot::Null:
      return QVariant();
    case CellSlot::LongLong:
      return QVariant(qlonglong(cell.integer));
    case CellSlot::Int:
      return QVariant(int(cell.integer));
    case CellSlot::Bool:
      return QVariant(cell.integer != 0);
    case CellSlot::Real:
      return QVariant(cell.real);
    case CellSlot::Text:
      return QVariant(QString(reinterpret_cast<const QChar *>(text() + cell.text.offset),
                              qsizetype(cell.text.length)));
    case CellSlot::Boxed:
      return boxes_.at(qsizetype(cell.box));
  }
  return QVariant();
}

bool CellRow::textAt(int i, QStringView &view) const {
  const CellSlot &cell = cells()[i];
  if (cell.kind != CellSlot::Text) return false;
  view = QStringView(text() + cell.text.offset, qsizetype(cell.text.length));
  return true;
}

QList<QVariant> CellRow::values() const {
  QList<QVariant> list;
  list.reserve(size());
  for (int i = 0; i < size(); ++i) list.append(at(i));
  return list;
}

void CellRow::set(int i, const QVariant &value) {
  Q_ASSERT(i >= 0 && i < size());
  CellSlot &cell = cells()[i];
  const CellSlot next = slotOf(value);
  if (next.kind != CellSlot::Boxed) {
    // A box left behind is emptied (a text's units stay in the block).
    if (cell.kind == CellSlot::Boxed) boxes_[qsizetype(cell.box)] = QVariant();
    cell = next;
    return;
  }
  if (cell.kind == CellSlot::Boxed) {
    boxes_[qsizetype(cell.box)] = value;
    return;
  }
  cell.kind = CellSlot::Boxed;
  cell.box = quint32(boxes_.size());
  boxes_.append(value);
}

template <typename From>
void CellRow::reshape(int width, From from) {
  const std::size_t textLength = block_ ? header()->textLength : 0;
  auto block = allocate(width, textLength);
  auto *target = reinterpret_cast<CellSlot *>(block.get() + kCellsOffset);
  for (int i = 0; i < width; ++i) {
    const int source = from(i);
    new (target + i) CellSlot(source < 0 ? CellSlot() : cells()[source]);
  }
  if (textLength) std::memcpy(target + width, text(), textLength * sizeof(char16_t));
  block_ = std::move(block);
}

void CellRow::appendNull() {
  const int width = size();
  reshape(width + 1, [width](int i) { return i < width ? i : -1; });
}

void CellRow::removeAt(int i) {
  Q_ASSERT(i >= 0 && i < size());
  if (cells()[i].kind == CellSlot::Boxed) boxes_[qsizetype(cells()[i].box)] = QVariant();
  reshape(size() - 1, [i](int c) { return c < i ? c : c + 1; });
}

// ---------------------------------------------------------------- Builder

CellRow::Builder::Builder(int width, std::vector<int> targets)
    : width_(width), targets_(std::move(targets)), cells_(std::size_t(width)) {}

void CellRow::Builder::reset() {
  std::fill(cells_.begin(), cells_.end(), CellSlot());
  text_.clear();
  boxes_.clear();
}

CellRow CellRow::Builder::take() {
  CellRow row;
  row.block_ = allocate(width_, text_.size());
  std::memcpy(row.cells(), cells_.data(), cells_.size() * sizeof(CellSlot));
  if (!text_.empty())
    std::memcpy(const_cast<char16_t *>(row.text()), text_.data(), text_.size() * sizeof(char16_t));
  row.boxes_ = std::move(boxes_);
  reset();
  return row;
}

CellSlot &CellRow::Builder::cellOf(int column) {
  return cells_[std::size_t(targets_[std::size_t(column)])];
}

void CellRow::Builder::setInteger(int column, qlonglong value) {
  CellSlot &cell = cellOf(column);
  cell.kind = CellSlot::LongLong;
  cell.integer = value;
}

void CellRow::Builder::setReal(int column, double value) {
  CellSlot &cell = cellOf(column);
  cell.kind = CellSlot::Real;
  cell.real = value;
}

void CellRow::Builder::setUtf8(int column, const char *utf8, qsizetype bytes) {
  // Decoded as QString::fromUtf8 decodes (an invalid sequence becomes a
  // replacement character), in the room the decoder asks for.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const std::size_t offset = text_.size();
  text_.resize(offset + std::size_t(decoder.requiredSpace(bytes)));
  QChar *begin = reinterpret_cast<QChar *>(text_.data() + offset);
  const QChar *end = decoder.appendToBuffer(begin, QByteArrayView(utf8, bytes));
  text_.resize(offset + std::size_t(end - begin));
  CellSlot &cell = cellOf(column);
  cell.kind = CellSlot::Text;
  cell.text.offset = quint32(offset);
  cell.text.length = quint32(end - begin);
}

void CellRow::Builder::setValue(int column, const QVariant &value) {
  // A null leaves the cell as it is, as setNull does.
  if (value.isNull()) return;
  setCell(targets_[std::size_t(column)], value);
}

void CellRow::Builder::setCell(int index, const QVariant &value) {
  CellSlot &cell = cells_[std::size_t(index)];
  // A text that is not null is packed; a null text (not the same as an
  // empty one) keeps its variant.
  if (value.metaType().id() == QMetaType::QString) {
    const QString *s = static_cast<const QString *>(value.constData());
    if (!s->isNull()) {
      const std::size_t offset = text_.size();
      text_.insert(text_.end(), reinterpret_cast<const char16_t *>(s->utf16()),
                   reinterpret_cast<const char16_t *>(s->utf16()) + s->size());
      cell.kind = CellSlot::Text;
      cell.text.offset = quint32(offset);
      cell.text.length = quint32(s->size());
      return;
    }
  }
  cell = slotOf(value);
  if (cell.kind == CellSlot::Boxed) {
    cell.box = quint32(boxes_.size());
    boxes_.append(value);
  }
}
