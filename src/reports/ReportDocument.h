#pragma once
// A printed report as plain data: the page frame's texts, the legend of a
// list, and groups of blocks (texts, tables and pictures). The reports of the data
// module TdmStp are declared as such documents; the band engine of
// reports/widgets lays them out on pages and paints them, so the preview,
// the printer and PDF files show the same pages.
//
// Bands, in the order the engine places them:
// - page header (every page): title, publisher line with the web address,
//   update text; page footer (every page): "Pagina n di m";
// - title band (first page only): the legend's bold label and its lines,
//   then the note of the list;
// - groups: a group may start on a new page; its blocks follow each other;
//   a text block wraps and continues on the next pages (memo texts); a
//   table prints its column heads, repeated on every page it runs over, and
//   its rows, whose cells wrap; a row taller than what is left of a page
//   moves to the next one, and one taller than a whole page breaks by lines.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace report {

// Small pictures printed in a cell (the engine draws them).
enum class Mark { None, EuApproved, EuNotApproved, Organic, YellowLight, RedLight };

enum class Align { Left, Center, Right };

struct TextStyle {
  bool bold = false;
  bool strike = false;  // struck through (revoked uses)
  bool small = false;
  bool large = false;
};

struct Cell {
  QString text;  // may hold line breaks (CR LF or LF)
  TextStyle style;
  Mark mark = Mark::None;
};

struct Column {
  QString head;      // may hold a line break ("Num.\nReg.")
  double width = 1;  // share of the table's width
  Align align = Align::Left;
  // Columns that hold one line per item of the same list (the components
  // of a product and their percentages): a line that wraps in one of them
  // leaves a blank line in the others, so the items stay side by side.
  bool alignedLines = false;
};

// A label (bold) and a text that wraps beside it; without a label the text
// takes the whole width.
struct TextBlock {
  QString label;
  QString text;
  TextStyle style;
  double labelWidth = 0.22;  // share of the width the label takes
};

struct TableBlock {
  QString title;  // bold line above the table (sub-lists), may be empty
  std::vector<Column> columns;
  std::vector<std::vector<Cell>> rows;
  bool banded = false;  // every second row on a light green band
};

struct SpaceBlock {
  double lines = 1;  // blank height in lines of the body font
};

// A label (bold) and a row of pictures beside it, each with its caption
// underneath (the hazard pictograms of a product and their codes).
struct PictureBlock {
  QString label;
  std::vector<QByteArray> pictures;  // SVG drawings, PNG or JPEG
  QStringList captions;              // one per picture, may be shorter
  double lines = 4;                  // the pictures' height in body lines
  double labelWidth = 0.22;
};

using Block = std::variant<TextBlock, TableBlock, SpaceBlock, PictureBlock>;

struct Group {
  bool newPage = false;
  std::vector<Block> blocks;
};

struct ReportDocument {
  QString name;  // rpElencoPr, ppReportSchedaPr, ...
  bool landscape = false;
  // Page header.
  QString title = QStringLiteral("VEK banca dati agrofarmaci");
  QString publisher = QStringLiteral("VEK srl");
  QString publisherSite;
  QString updateText;
  // Title band of the lists.
  QString legendLabel;
  QStringList legendLines;
  QString note;
  std::vector<Group> groups;

  bool isEmpty() const { return groups.empty(); }
};

// The text of a page footer.
QString PageNumberText(int page, int pageCount);

}  // namespace report
