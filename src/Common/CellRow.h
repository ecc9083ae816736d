#pragma once
// The rows of a memory table, kept without a variant for every cell.
//
// A row is one block: a small cell per field (integers and reals in place,
// a text as an offset into the block's UTF-16 area) followed by the texts.
// Anything else a cell is given later (a date, a flag, a calculated text, a
// typed null) is kept as a variant beside the block. A cell reads back as the
// variant it was given; a text read from an engine as the QString Qt SQL
// gives. A long list thus costs one allocation per row instead of one per
// text cell plus one per row, and a third of the memory.
#include <QList>
#include <QStringView>
#include <QVariant>
#include <cstddef>
#include <memory>
#include <vector>

// What a reader of result rows writes a row's cells through, column by column.
class CellWriter {
 public:
  virtual ~CellWriter() = default;
  virtual void setNull(int column) = 0;
  virtual void setInteger(int column, qlonglong value) = 0;
  virtual void setReal(int column, double value) = 0;
  // A text in UTF-8, as the engine stores it.
  virtual void setUtf8(int column, const char *text, qsizetype bytes) = 0;
  virtual void setValue(int column, const QVariant &value) = 0;
};

// Writes the cells as variants, as Qt SQL's SQLite driver gives them (a
// null is a null text).
class VariantCells : public CellWriter {
 public:
  explicit VariantCells(QVariant *values) : values_(values) {}
  void setNull(int column) override;
  void setInteger(int column, qlonglong value) override;
  void setReal(int column, double value) override;
  void setUtf8(int column, const char *text, qsizetype bytes) override;
  void setValue(int column, const QVariant &value) override;

 private:
  QVariant *values_;
};

// One cell of a row: its kind and, in place, its value (or where its text or
// its variant is).
struct CellSlot {
  enum Kind : quint8 { Null, LongLong, Int, Bool, Real, Text, Boxed };
  union {
    qint64 integer = 0;
    double real;
    struct {
      quint32 offset;
      quint32 length;
    } text;
    quint32 box;
  };
  Kind kind = Null;
};

class CellRow {
 public:
  CellRow() = default;
  // A row of null cells.
  explicit CellRow(int width);
  // The values as cells (texts packed into the block); missing ones null.
  static CellRow fromValues(const QList<QVariant> &values, int width);
  CellRow(const CellRow &other);
  CellRow &operator=(const CellRow &other);
  CellRow(CellRow &&) noexcept = default;
  CellRow &operator=(CellRow &&) noexcept = default;

  int size() const;
  QVariant at(int i) const;
  // A text cell's characters in place; false for any other cell.
  bool textAt(int i, QStringView &text) const;
  QList<QVariant> values() const;

  void set(int i, const QVariant &value);
  void appendNull();
  void removeAt(int i);

  // Writes one row at a time: reader column c goes to cell targets[c] of a
  // row `width` wide; a null leaves the cell as it is (null, or what an
  // earlier column of the same name gave).
  class Builder : public CellWriter {
   public:
    Builder(int width, std::vector<int> targets);
    // The row written so far; the builder starts the next one.
    CellRow take();
    void setNull(int) override {}
    void setInteger(int column, qlonglong value) override;
    void setReal(int column, double value) override;
    void setUtf8(int column, const char *text, qsizetype bytes) override;
    void setValue(int column, const QVariant &value) override;
    // The same for a cell by its index in the row.
    void setCell(int cell, const QVariant &value);

   private:
    friend class CellRow;
    void reset();
    // The cell a reader's column goes to.
    CellSlot &cellOf(int column);
    int width_;
    std::vector<int> targets_;
    std::vector<CellSlot> cells_;
    std::vector<char16_t> text_;
    QList<QVariant> boxes_;
  };

 private:
  struct Header;
  Header *header() const;
  CellSlot *cells() const;
  const char16_t *text() const;
  static std::unique_ptr<std::byte[]> allocate(int width, std::size_t textLength);
  // A copy of the block with `width` cells: cell i of the new block is cell
  // from(i) of this one (-1: null); the texts are copied whole.
  template <typename From>
  void reshape(int width, From from);

  std::unique_ptr<std::byte[]> block_;
  QList<QVariant> boxes_;
};
