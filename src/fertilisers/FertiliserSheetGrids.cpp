/*
 * Defines the columns of the sheet's grids and of the title detail grid, and supplies the hint
 * text and window height that go with them. The field names must match the aliases of the sheet
 * statements, such as DecoVisibili and DecoUmDose. The titles, meso and micro grids share one
 * definition, so the grid name is a parameter there and keeps their column names apart.
 */
#include "fertilisers/FertiliserSheetGrids.h"

#include "Common/GridColumnFactory.h"
#include "Common/VEKUtils.h"

void DefineFertiliserElementColumns(const QString &gridName, GridData &grid) {
  const QString &p = gridName;
  GridColumn group = TextColumn(p, QStringLiteral("DecoRaggr1"), QStringLiteral("Titolo"), 160);
  // Index 0 makes DecoRaggr1 the outermost grouping. DecoRaggr2 below stays an ordinary column.
  group.groupIndex = 0;
  grid.addColumn(group);
  // Narrow enough that the value and its unit show beside the name on a
  // sheet of an ordinary screen.
  grid.addColumn(TextColumn(p, QStringLiteral("DecoVisibili"), QStringLiteral("Descrizione"), 170));
  grid.addColumn(TextColumn(p, QStringLiteral("VALORE"), QStringLiteral("Valore"), 55));
  grid.addColumn(TextColumn(p, QStringLiteral("DecoUmDose"), QStringLiteral("U.M."), 45));
  grid.addColumn(TextColumn(p, QStringLiteral("NOTE"), QStringLiteral("Note"), 180));
  grid.addColumn(TextColumn(p, QStringLiteral("Extra"), QStringLiteral("Extra"), 60));
  grid.addColumn(TextColumn(p, QStringLiteral("DecoRaggr2"), QStringLiteral("Gruppo"), 140));
  grid.addColumn(HiddenColumn(p, QStringLiteral("EXTRASIAN")));
}

void DefineFertiliserRawMaterialColumns(GridData &grid) {
  const QString p = QStringLiteral("cxGridFertMatp");
  grid.addColumn(TextColumn(p, QStringLiteral("DecoMatp"), QStringLiteral("Materia prima"), 260));
  grid.addColumn(TextColumn(p, QStringLiteral("NOTE"), QStringLiteral("Note"), 200));
  // The raw materials statement fills Extra with the whole company sentence, not just a mark, so
  // the column is wide.
  grid.addColumn(TextColumn(p, QStringLiteral("Extra"), QStringLiteral("Extra"), 260));
  grid.addColumn(HiddenColumn(p, QStringLiteral("EXTRASIAN")));
}

void DefineTitleDetailColumns(GridData &grid) {
  const QString p = QStringLiteral("dbGridDettTitolo");
  grid.addColumn(TextColumn(p, QStringLiteral("DecoVisibili"), QStringLiteral("Dettaglio"), 260));
  grid.addColumn(TextColumn(p, QStringLiteral("VALORE"), QStringLiteral("Valore"), 70));
  grid.addColumn(TextColumn(p, QStringLiteral("DecoUmDose"), QStringLiteral("U.M."), 60));
  grid.addColumn(TextColumn(p, QStringLiteral("NOTE"), QStringLiteral("Note"), 200));
}

QString CompanyInformationHint(const MemTable &titles, int record) {
  // The range is checked before the flag is read, so a call with record -1, or on an empty table,
  // gives no hint.
  if (record < 0 || record >= titles.recordCount()) return QString();
  if (!VarToBoolZ(titles.recordValue(record, QStringLiteral("EXTRASIAN")))) return QString();
  return QStringLiteral("Informazioni fornite dall'Azienda       ");
}

int TitleDetailHeight(int rows) {
  // Three rows give 21 * 3 + 100 = 163 pixels, and no rows give 100.
  return 21 * rows + 100;
}
