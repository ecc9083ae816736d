/*
 * Exports a grid to a spreadsheet through libxlsxwriter. The shown columns are collected in screen
 * order first, and their place in that list is their sheet column throughout. Formats, widths and
 * captions are set up per column, then a single walk over the grid writes group rows and data rows
 * one below the other. The workbook is assembled under the library's control and reaches the disk
 * when it is closed, so write errors surface at the end.
 */
#include "Common/GridXlsx.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QRegularExpression>
#include <memory>

#include "Common/VekError.h"

namespace {

// The display format of a number column when the spreadsheet understands
// it as it stands ("#,0.00", "0.0"); empty otherwise.
QString spreadsheetNumberFormat(const QString &displayFormat) {
  // "#,0.00" passes as it is; a picture with any other character, such as "0.0 kg", gives an empty
  // result, as does an empty picture.
  static const QRegularExpression plainPicture(QStringLiteral("^[#0,.]+$"));
  return plainPicture.match(displayFormat).hasMatch() ? displayFormat : QString();
}

bool isPlainNumberColumn(const GridData &grid, int logical) {
  const GridColumn &c = grid.columns().at(logical);
  // A text function, an item list or a check mark makes the cell show something other than its raw
  // number, so these columns are exported as text.
  if (c.displayText || !c.items.empty() || c.kind == GridDisplayKind::CheckMark) return false;
  const FieldType type = grid.valueType(logical);
  return type == FieldType::Integer || type == FieldType::Float || type == FieldType::AutoInc;
}

}  // namespace

QString XlsxSheetName(const QString &title) {
  QString name = title;
  // Removes the characters a sheet name may not hold: "Vendite 1/2" becomes "Vendite 12", and a
  // title of nothing but such characters ends as "Foglio1".
  name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
  name = name.trimmed().left(31);
  return name.isEmpty() ? QStringLiteral("Foglio1") : name;
}

void WriteGridXlsxFile(const GridData &grid, const QString &path, const QString &title) {
  const QByteArray fileName = QFile::encodeName(path);
  lxw_workbook *workbook = workbook_new(fileName.constData());
  if (!workbook) throw VekError(QStringLiteral("Impossibile creare il file %1").arg(path));
  lxw_worksheet *sheet =
      workbook_add_worksheet(workbook, XlsxSheetName(title).toUtf8().constData());

  lxw_format *bold = workbook_add_format(workbook);
  format_set_bold(bold);

  const GridColumns &columns = grid.columns();
  std::vector<int> shown;  // logical columns in screen order
  for (int p = 0; p < columns.count(); ++p)
    if (grid.isShown(columns.logicalAt(p))) shown.push_back(columns.logicalAt(p));

  // Both lists run parallel to shown. A null format leaves the number in the spreadsheet's default
  // format.
  std::vector<lxw_format *> numberFormats(shown.size(), nullptr);
  std::vector<bool> numeric(shown.size(), false);
  for (size_t c = 0; c < shown.size(); ++c) {
    const int logical = shown[c];
    numeric[c] = isPlainNumberColumn(grid, logical);
    const MemTable *table = grid.table();
    const Field *field = table ? table->findField(columns.at(logical).fieldName) : nullptr;
    const QString format = field ? spreadsheetNumberFormat(field->displayFormat()) : QString();
    if (numeric[c] && !format.isEmpty()) {
      numberFormats[c] = workbook_add_format(workbook);
      format_set_num_format(numberFormats[c], format.toUtf8().constData());
    }
    // The library wants widths in characters, so pixels are divided by 7, with a floor of 4: 70
    // pixels give 10, 14 pixels would give 2 and become 4.
    worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c),
                         std::max(4.0, columns.at(logical).width / 7.0), nullptr);
    worksheet_write_string(sheet, 0, lxw_col_t(c), grid.caption(logical).toUtf8().constData(),
                           bold);
  }
  // Keeps the caption row in view while the rows below scroll.
  worksheet_freeze_panes(sheet, 1, 0);

  // Counts sheet rows, captions being row 0. It runs apart from gridRow because group rows take up
  // sheet rows too.
  lxw_row_t row = 1;
  grid.forEachRow([&](const GridGroup *group, int gridRow) {
    if (group) {
      // Two spaces per level stand in for the tree: outermost groups have none, the next level has
      // two.
      const QString text = QString(group->level * 2, QLatin1Char(' ')) + grid.groupText(*group);
      worksheet_write_string(sheet, row++, 0, text.toUtf8().constData(), bold);
      return;
    }
    const int record = grid.recordAt(gridRow);
    for (size_t c = 0; c < shown.size(); ++c) {
      const int logical = shown[c];
      if (numeric[c]) {
        bool ok = false;
        const QVariant v = grid.value(record, logical);
        const double d = v.toDouble(&ok);
        // The null test keeps an empty value from being written as 0. A null or unconvertible
        // value falls through to the display text below.
        if (!v.isNull() && ok) {
          worksheet_write_number(sheet, row, lxw_col_t(c), d, numberFormats[c]);
          continue;
        }
      }
      const QString text = grid.displayText(record, logical);
      if (!text.isEmpty())
        worksheet_write_string(sheet, row, lxw_col_t(c), text.toUtf8().constData(), nullptr);
    }
    ++row;
  });

  // Closing writes the file and frees the workbook with its sheet and formats, so none of these
  // pointers may be used afterwards.
  const lxw_error error = workbook_close(workbook);
  if (error != LXW_NO_ERROR)
    throw VekError(QStringLiteral("Impossibile scrivere il file %1: %2")
                       .arg(path, QString::fromUtf8(lxw_strerror(error))));
}
