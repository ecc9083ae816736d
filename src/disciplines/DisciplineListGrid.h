#pragma once
// The grids of the page "Disciplinari": the rule list dbGridDisc, the two
// treatment-count lists and the comparison tables. Columns, texts and
// colour rules; the widgets only draw them.
#include <QString>

#include "Common/GridData.h"
#include "disciplines/DisciplinePageData.h"

// Colour of a rule row: red when one of its substances is revoked, or its
// substances have no authorised use on the crop, or every such use is
// revoked; otherwise orange when one of them is usable only from stocks or
// every use has a different interval; else none. A value that cannot be
// read, when the rule comes to it, gives the normal style (none).
GridStyle DisciplineRowStyle(const MemTable &table, int record);

void DefineDisciplineListColumns(GridData &grid);
// Shows the second and third substance and the notes only when a row has
// them.
void ShowDisciplineListShape(const DisciplineListShape &shape, GridData &grid);
void DefineTreatmentCountColumns(GridData &grid);
void DefineGroupCountColumns(GridData &grid);

// Which comparison page a table is on: the adversity page shades the
// regions without rules for the adversity too.
enum class ComparisonPage { ByAdversity, ByCrop };
// Light red: no rules for the crop; silver: none for the crop and
// adversity (adversity page only, light red wins).
GridStyle ComparisonRegionStyle(const DisciplineComparisonView &view, const QString &sigla,
                                ComparisonPage page);
// The columns of a comparison table after a build: the three substance
// names and one column per region of the view, shaded.
void DefineComparisonColumns(GridData &grid, const QString &prefix,
                             const DisciplineComparisonView &view, ComparisonPage page);
