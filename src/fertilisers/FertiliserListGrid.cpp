/*
 * Builds the columns of the three fertiliser grids and decides which title columns show. A
 * column's component name is the grid name followed directly by the field name, and sorting and
 * lookups rebuild that same string to find the column. The Define functions must have filled a
 * grid before ShowTitleColumns is called, because that function changes existing columns and adds
 * none. The three grids share one row style, driven by ELIMINATO.
 */
#include "fertilisers/FertiliserListGrid.h"

#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"

namespace {

const QString kList = QStringLiteral("dbGridFert");
const QString kSheetList = QStringLiteral("dbgFertScheda");
const QString kTitles = QStringLiteral("dbGridFertTit");

GridColumn nameColumn(const QString &prefix, int width) {
  return TextColumn(prefix, QStringLiteral("NOME_COMM"), QStringLiteral("Nome Commerciale"), width);
}

}  // namespace

GridStyle FertiliserRowStyle(const MemTable &table, int record) {
  // A VekError while the flag is read is swallowed, so the row falls back to the default style and
  // drawing goes on.
  try {
    if (VarToBoolZ(table.recordValue(record, QStringLiteral("ELIMINATO"))))
      return GridStyle::named(GridStyle::TestoRosso);
  } catch (const VekError &) {
  }
  return GridStyle();
}

void DefineFertiliserListColumns(GridData &grid) {
  const QString &p = kList;
  GridColumn name = nameColumn(p, 240);
  name.footerSummary = {SummaryKind::Count, QStringLiteral("Record: #,0")};
  grid.addColumn(name);
  grid.addColumn(TextColumn(p, QStringLiteral("NumReg"), QStringLiteral("Num. Reg."), 110));
  grid.addColumn(ImageColumn(p, QStringLiteral("BIO"), QStringLiteral("Bio"), 40));
  grid.addColumn(
      TextColumn(p, QStringLiteral("ClassPadre"), QStringLiteral("Classificazione"), 170));
  grid.addColumn(
      TextColumn(p, QStringLiteral("DecoTipo"), QStringLiteral("Denominazione del Tipo"), 220));
  grid.addColumn(TextColumn(p, QStringLiteral("DecoFabb"), QStringLiteral("Fabbricante"), 180));
  grid.addColumn(CheckColumn(p, QStringLiteral("CATALOGO"), QStringLiteral("In catalogo"), 70));
  grid.addColumn(
      TextColumn(p, QStringLiteral("DISTRIBUTORI"), QStringLiteral("Distributori"), 220));
  grid.addColumn(TextColumn(p, QStringLiteral("ANNO"), QStringLiteral("Anno"), 50));
  grid.addColumn(TextColumn(p, QStringLiteral("DecoNormRif"),
                            QStringLiteral("Normativa di riferimento"), 160));
  grid.addColumn(HiddenColumn(p, QStringLiteral("ELIMINATO")));
  grid.addColumn(HiddenColumn(p, QStringLiteral("ID_FERT_PROD")));
  grid.setRowStyle(FertiliserRowStyle);
  // The sort key is the full column name, here "dbGridFertNOME_COMM", not the bare field name.
  grid.sortBy(p + QStringLiteral("NOME_COMM"), Qt::AscendingOrder);
}

void DefineFertiliserSheetListColumns(GridData &grid) {
  grid.addColumn(nameColumn(kSheetList, 200));
  grid.addColumn(HiddenColumn(kSheetList, QStringLiteral("ELIMINATO")));
  grid.setRowStyle(FertiliserRowStyle);
  grid.sortBy(kSheetList + QStringLiteral("NOME_COMM"), Qt::AscendingOrder);
}

void DefineFertiliserTitleColumns(GridData &grid) {
  const QString &p = kTitles;
  grid.addColumn(nameColumn(p, 220));
  grid.addColumn(TextColumn(p, QStringLiteral("NumReg"), QStringLiteral("Num. Reg."), 110));
  grid.addColumn(ImageColumn(p, QStringLiteral("BIO"), QStringLiteral("Bio"), 40));
  grid.addColumn(
      TextColumn(p, QStringLiteral("DecoTipo"), QStringLiteral("Denominazione del Tipo"), 200));
  // Numbering starts at 1 and includes kMaxColumns. The captions stay empty until ShowTitleColumns
  // fills them.
  for (int n = 1; n <= FertiliserTitles::kMaxColumns; ++n) {
    GridColumn title = ButtonColumn(p, FertiliserTitles::ColumnField(n), QString(), 80, false);
    title.alignment = Qt::AlignRight | Qt::AlignVCenter;
    grid.addColumn(title);
  }
  grid.addColumn(HiddenColumn(p, QStringLiteral("ELIMINATO")));
  grid.addColumn(HiddenColumn(p, QStringLiteral("ID_FERT_PROD")));
  grid.setRowStyle(FertiliserRowStyle);
}

QString TitleColumnName(int n) {
  return kTitles + FertiliserTitles::ColumnField(n);
}

int TitleColumnNumber(const QString &columnName) {
  // Whole names are compared, so the name of column 12 is not taken for column 1. Since numbering
  // starts at 1, 0 is free to mean no match.
  for (int n = 1; n <= FertiliserTitles::kMaxColumns; ++n)
    if (columnName == TitleColumnName(n)) return n;
  return 0;
}

void ShowTitleColumns(const std::vector<TitleGroup> &groups, GridData &grid) {
  // All title columns are hidden first, otherwise those of an earlier run would stay visible
  // beside the new ones.
  for (int n = 1; n <= FertiliserTitles::kMaxColumns; ++n)
    if (GridColumn *column = grid.column(TitleColumnName(n))) column->visible = false;
  for (const TitleGroup &group : groups) {
    GridColumn *column = grid.column(TitleColumnName(group.seq));
    // A group whose seq has no column in this grid is passed over.
    if (!column) continue;
    const QString caption = group.description.trimmed();
    column->visible = true;
    column->caption = caption;
    // A caption of 5 characters gives 45 pixels, an empty one gives width 0.
    column->width = 9 * int(caption.size());
  }
  // The columns were changed through pointers, so the grid is told once, after the last change.
  grid.updateColumns();
}
