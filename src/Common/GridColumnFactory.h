#pragma once
// The column factories every grid declares its columns with. A column's
// component name is the grid's prefix followed by the field name
// ("dbGridPr" + "CARENZA" = "dbGridPrCARENZA"); a column computed without a
// field, or a second column over one field, sets its name afterwards.
//
//   grid.addColumn(TextColumn(p, "NOME_COLTURA", "Impiego", 140, false));
//   grid.addColumn(CheckColumn(p, "SOST_BASE", "SB"));
//   grid.addColumn(DateColumn(p, "SCADENZA_IMP", "Scadenza coltura"));
#include <QString>
#include <QStringList>

#include "Common/GridColumn.h"

class GridData;

// A text column (a null caption: the field's display label).
GridColumn TextColumn(const QString &prefix, const QString &field, const QString &caption,
                      int width, bool visible = true);
// A hidden column that carries a field for sort orders, filters and exports.
GridColumn HiddenColumn(const QString &prefix, const QString &field);
// A check mark (Boolean value; null unticked).
GridColumn CheckColumn(const QString &prefix, const QString &field, const QString &caption,
                       int width = 60);
// An image of the grid's image list: image 0 for a true Boolean value, or the
// image the function gives.
GridColumn ImageColumn(const QString &prefix, const QString &field, const QString &caption,
                       int width, GridImageFunction image = {});
// The text with a small button at its right edge (DataGrid::buttonClicked).
GridColumn ButtonColumn(const QString &prefix, const QString &field, const QString &caption,
                        int width, bool visible = true);
// A date as the grids show dates (dd/MM/yyyy), from a date, a date-time or
// the ISO text of the embedded engine; empty without one.
GridColumn DateColumn(const QString &prefix, const QString &field, const QString &caption,
                      int width = 80, bool visible = true);
// The text shown as a link to the target the function gives.
GridColumn LinkColumn(const QString &prefix, const QString &field, const QString &caption,
                      int width, GridTextFunction link);

// Shows or hides the named columns of a grid. A name the grid lacks is a
// fault of the page's declarations: VekError naming grid and column.
void SetColumnsVisible(GridData &grid, const QStringList &columns, bool visible);
