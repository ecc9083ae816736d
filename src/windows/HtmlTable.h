#pragma once
// HTML table of a dataset, for the information window: an optional heading,
// a header row with the display labels of the visible fields and one row
// per record.
//
// Cells: floats are written "#,0.00" and integers "#,0" in the Italian
// format and right-aligned; anything else is its text (empty for null).
// When the dataset has a field FONT_COLOR, rows with "R" are red (FF0000)
// and rows with "V" green (008000). The title, the labels and the texts go
// in escaped (HtmlText).
#include <QString>
#include <QStringList>
#include <vector>

class Field;
class MemTable;

class THtmlTab {
 public:
  // One column of the table.
  struct THtmlItem {
    Field *field = nullptr;
  };

  explicit THtmlTab(const MemTable &dataSet) : dataSet_(dataSet) {}

  QString Title;
  QString TitleTag;    // for instance "h5"
  QString TitleClass;  // CSS class of the heading; none when blank
  std::vector<THtmlItem> Items;

  // One item for each visible field, in field order.
  void AddVisibleFields();
  // The lines of the table (empty when the dataset has no record).
  QStringList Html() const;

 private:
  QString titleLine() const;
  QString cellLine(const Field &field, int record, const QString &colourStyle) const;
  QString rowColourStyle(int record) const;

  const MemTable &dataSet_;
};

// The table as one text, lines joined with line breaks; empty for a dataset
// without records (callers then show no window).
QString DataSetToHtmlTable(const MemTable &dataSet, const QString &title, const QString &titleTag,
                           const QString &titleClass);
