#pragma once
// The column of a data grid, and the ordered set of columns of one grid.
//
// A column shows one field of the grid's memory table, or a value computed
// from the record. Functions of the record (table and record number, as the
// table numbers its records) supply everything a page computes per row:
// display texts, values, images, colour rules and link targets. See
// GridData.h for how a page declares a grid.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Common/ComboItems.h"
#include "Common/GridStyle.h"
#include "Common/MemTable.h"

// How a cell shows its value.
enum class GridDisplayKind {
  Text,       // the display text
  CheckMark,  // a check box (Boolean value; null unticked)
  Image,      // an image of the grid's image list (see GridColumn::image)
  Button,     // the display text with a small button at the right edge
  Hyperlink,  // the display text as a link (see GridColumn::link)
};

enum class SummaryKind { None, Count, Sum, Min, Max, Average };

// A footer or group summary: the kind and the display format of the number
// ("Record: #,0"); a blank format gives the general number text.
struct GridSummary {
  SummaryKind kind = SummaryKind::None;
  QString format;
  bool isNone() const { return kind == SummaryKind::None; }
};

using GridTextFunction = std::function<QString(const MemTable &table, int record)>;
using GridValueFunction = std::function<QVariant(const MemTable &table, int record)>;
using GridImageFunction = std::function<int(const MemTable &table, int record)>;
using GridStyleFunction = std::function<GridStyle(const MemTable &table, int record)>;

struct GridColumn {
  // Component name ("dbGridPrNOME_COMMERCIALE"): the name in layouts and in
  // the page's code.
  QString name;
  // Field of the table; blank for a column computed by `value` or
  // `displayText` alone.
  QString fieldName;
  // Header text; unset: the field's display label (or the field name).
  std::optional<QString> caption;
  bool visible = true;
  int width = 100;  // pixels
  // Unset: numbers right, check marks and images centred, others left.
  std::optional<Qt::Alignment> alignment;
  GridDisplayKind kind = GridDisplayKind::Text;
  // Only check marks and text cells of editable tables can be changed.
  bool readOnly = true;
  bool sortable = true;
  // False: the column takes no column filter (the header offers none).
  bool filterable = true;

  // Calculated display text; unset: the combo item's description when the
  // column has items, else the field's text (display format, dates day first).
  GridTextFunction displayText;
  // Calculated value (sorting, grouping, summaries) of a column without field.
  GridValueFunction value;
  // The value type of a column without field (summaries keep only counts on
  // anything but numbers).
  FieldType valueType = FieldType::String;
  // Image of the cell, an index into the grid's image list (-1 none); unset:
  // the combo item's image, or image 0 for a true Boolean value.
  GridImageFunction image;
  // Image cells show the display text beside the image too.
  bool imageWithText = false;
  // Values shown as descriptions (and images): the image-combo editor.
  GridComboItems items;
  // Colour rule of this column's cells; wins over the grid's row rule when
  // it gives a style.
  GridStyleFunction style;
  // Link target of a Hyperlink cell; unset: the display text. A click opens
  // it with ShellOpen when openLinks is set.
  GridTextFunction link;
  bool openLinks = true;

  // Grouping level (-1: not grouped; 0 outermost).
  int groupIndex = -1;
  GridSummary footerSummary;
  GridSummary groupSummary;
};

// The columns of one grid in declaration order (their logical index) and
// their current order on screen (their position, from 0, hidden columns
// included). References to columns stay valid while the set lives.
class GridColumns {
 public:
  int add(GridColumn column);
  void clear();
  int count() const { return int(columns_.size()); }
  GridColumn &at(int logical) { return *columns_.at(size_t(logical)); }
  const GridColumn &at(int logical) const { return *columns_.at(size_t(logical)); }
  // -1 / nullptr when no column has the name (compared without regard to case).
  int indexOf(const QString &name) const;
  GridColumn *find(const QString &name);
  const GridColumn *find(const QString &name) const;

  int position(int logical) const { return positions_.at(size_t(logical)); }
  int logicalAt(int position) const { return order_.at(size_t(position)); }
  // Moves a column to a position (clamped), shifting the columns between.
  void moveTo(int logical, int position);

  // Grouped columns, outermost first.
  std::vector<int> groupedColumns() const;
  // Puts a column at a grouping level (-1 ungroups it): the columns at that
  // level and below move one level down; levels stay 0, 1, 2... .
  void setGroupIndex(int logical, int level);
  // Renumbers the grouping levels 0, 1, 2... keeping their order (ties by
  // position).
  void normaliseGrouping();

 private:
  void reindexPositions();

  std::vector<std::unique_ptr<GridColumn>> columns_;
  std::vector<int> order_;      // position → logical
  std::vector<int> positions_;  // logical → position
};

// The image-combo editor of a grid column: its items become the records
// (description = text of the pair, value = code, where the code "null"
// stays the text null, image = the record's image index); the column's
// width is set when width is 1 or more.
void FillComboItems(GridColumn &column, const std::vector<rComboItem> &records, int width);
// The same from code pair texts, each with the image index 0, width unchanged.
void FillCodeCombo(GridColumn &column, const QStringList &pairs);
