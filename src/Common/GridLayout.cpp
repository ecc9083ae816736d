/*
 * Turns a grid's column order, grouping and widths into two strings of name=value pieces and puts
 * such strings back onto a grid. Saving builds both strings from the columns in display order and
 * hands them to the settings. Loading applies the order first, then the widths, and finally drops
 * the summaries that need numbers from the other columns. Columns are matched by name, so a string
 * stored for a different set of columns still applies to those that remain.
 */
#include "Common/GridLayout.h"

#include <QStringList>

namespace {

struct LayoutEntry {
  QString name;
  QString value;
};

// "name=value;name=value;" → entries; pieces without "=" are skipped.
QList<LayoutEntry> parseEntries(const QString &text) {
  // Only the first "=" separates, and only the name is trimmed here; intOr() trims the numbers
  // when they are read.
  QList<LayoutEntry> entries;
  for (const QString &piece : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const int eq = piece.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    entries.append({piece.left(eq).trimmed(), piece.mid(eq + 1)});
  }
  return entries;
}

// The widest column a stored layout may give.
constexpr int kMaxStoredColumnWidth = 3000;

int intOr(const QString &text, int fallback) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok ? n : fallback;
}

void applyPositionAndGroup(GridColumns &columns, const LayoutEntry &entry) {
  // "colA=2,0" puts colA at position 2 as the outermost group; "colA=2" puts it there ungrouped,
  // because a missing or unreadable group counts as -1. An unreadable position counts as 0.
  const int logical = columns.indexOf(entry.name);
  if (logical < 0) return;
  const int comma = entry.value.indexOf(QLatin1Char(','));
  const int position = intOr(comma < 0 ? entry.value : entry.value.left(comma), 0);
  const int group = comma < 0 ? -1 : intOr(entry.value.mid(comma + 1), -1);
  columns.moveTo(logical, position);
  columns.at(logical).groupIndex = group < 0 ? -1 : group;
}

bool isNumberType(FieldType type) {
  return type == FieldType::Integer || type == FieldType::Float;
}

void clearIfNotCount(GridSummary &summary) {
  switch (summary.kind) {
    case SummaryKind::Sum:
    case SummaryKind::Min:
    case SummaryKind::Max:
    case SummaryKind::Average:
      // The whole summary is reset, its format text along with its kind.
      summary = GridSummary();
      break;
    default:
      break;
  }
}

}  // namespace

int GridVisibleWidth(const GridData &grid) {
  int width = 0;
  for (int i = 0; i < grid.columnCount(); ++i)
    if (grid.isShown(i)) width += grid.columns().at(i).width;
  return width;
}

QString ColumnOrderText(const GridData &grid) {
  const GridColumns &columns = grid.columns();
  QString text;
  for (int p = 0; p < columns.count(); ++p) {
    const GridColumn &c = columns.at(columns.logicalAt(p));
    text += c.name + QLatin1Char('=') + QString::number(p) + QLatin1Char(',') +
            QString::number(c.groupIndex) + QLatin1Char(';');
  }
  return text;
}

QString ColumnWidthsText(const GridData &grid) {
  const GridColumns &columns = grid.columns();
  QString text;
  for (int p = 0; p < columns.count(); ++p) {
    const GridColumn &c = columns.at(columns.logicalAt(p));
    text += c.name + QLatin1Char('=') + QString::number(c.width) + QLatin1Char(';');
  }
  return text;
}

bool SaveGridLayout(const GridData &grid, IniFile &settings, const QString &section,
                    const QString &key) {
  // Both values change in memory before the file is written, so they stay set even when save()
  // returns false.
  settings.setValue(section, key, ColumnOrderText(grid));
  settings.setValue(section, key + QStringLiteral("_width"), ColumnWidthsText(grid));
  return settings.save();
}

void LoadGridLayout(GridData &grid, const IniFile &settings, const QString &section,
                    const QString &key) {
  ApplyColumnOrder(grid, settings.value(section, key));
  ApplyColumnWidths(grid, settings.value(section, key + QStringLiteral("_width")));
  ClearTextSummaries(grid);
}

void ApplyColumnOrder(GridData &grid, const QString &text) {
  if (text.trimmed().isEmpty()) return;
  GridColumns &columns = grid.columns();
  // Taken before the first move, because the moves overwrite the positions the second loop
  // restores.
  const QList<LayoutEntry> current = parseEntries(ColumnOrderText(grid));
  // Entries are replayed in text order. With ascending positions, as ColumnOrderText() writes
  // them, each move fills the next place from the left: A,B,C with "C=0,-1;A=1,-1;B=2,-1;" becomes
  // C,A,B at the first entry, and the other two stay put.
  for (const LayoutEntry &entry : parseEntries(text)) applyPositionAndGroup(columns, entry);
  // Columns added after the layout was stored keep their design place.
  for (const LayoutEntry &entry : current)
    if (!text.contains(entry.name)) applyPositionAndGroup(columns, entry);
  // The group levels were written directly into the columns, so they are normalised once both
  // passes are done and before the rows are computed again.
  columns.normaliseGrouping();
  grid.updateColumns();
}

void ApplyColumnWidths(GridData &grid, const QString &text) {
  GridColumns &columns = grid.columns();
  bool changed = false;
  for (const LayoutEntry &entry : parseEntries(text))
    if (GridColumn *c = columns.find(entry.name)) {
      // A width no one could have dragged (not a number, none, or wider
      // than any screen) would hide the column or push the others out of
      // reach: the column keeps the width it has.
      const int width = intOr(entry.value, 0);
      if (width < 1 || width > kMaxStoredColumnWidth) continue;
      c->width = width;
      changed = true;
    }
  if (changed) grid.updateColumns();
}

void ClearTextSummaries(GridData &grid) {
  for (int i = 0; i < grid.columnCount(); ++i) {
    // AutoInc is not among the number types here, so such a column loses its sums too.
    if (isNumberType(grid.valueType(i))) continue;
    GridColumn &c = grid.columns().at(i);
    clearIfNotCount(c.footerSummary);
    clearIfNotCount(c.groupSummary);
  }
  grid.updateColumns();
}
