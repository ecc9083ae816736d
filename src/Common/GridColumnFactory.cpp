/*
 * Builds GridColumn declarations for the grids. TextColumn fills in name, field, caption, width
 * and visibility, and the other factories start from its result and change only what their kind of
 * column needs: the display kind, or a function that gives an image, a text or a link.
 * SetColumnsVisible works later, on a grid that already holds such columns.
 */
#include "Common/GridColumnFactory.h"

#include "Common/ArchiveDates.h"
#include "Common/GridData.h"
#include "Common/VekError.h"

GridColumn TextColumn(const QString &prefix, const QString &field, const QString &caption,
                      int width, bool visible) {
  GridColumn c;
  c.name = prefix + field;
  c.fieldName = field;
  // A null caption leaves the member unset, and GridData::caption then falls back to the field's
  // display label. An empty but non-null string counts as a caption.
  if (!caption.isNull()) c.caption = caption;
  c.width = width;
  c.visible = visible;
  return c;
}

GridColumn HiddenColumn(const QString &prefix, const QString &field) {
  return TextColumn(prefix, field, QString(), 80, false);
}

GridColumn CheckColumn(const QString &prefix, const QString &field, const QString &caption,
                       int width) {
  GridColumn c = TextColumn(prefix, field, caption, width);
  c.kind = GridDisplayKind::CheckMark;
  return c;
}

GridColumn ImageColumn(const QString &prefix, const QString &field, const QString &caption,
                       int width, GridImageFunction image) {
  GridColumn c = TextColumn(prefix, field, caption, width);
  c.kind = GridDisplayKind::Image;
  c.image = std::move(image);
  return c;
}

GridColumn ButtonColumn(const QString &prefix, const QString &field, const QString &caption,
                        int width, bool visible) {
  GridColumn c = TextColumn(prefix, field, caption, width, visible);
  c.kind = GridDisplayKind::Button;
  return c;
}

GridColumn DateColumn(const QString &prefix, const QString &field, const QString &caption,
                      int width, bool visible) {
  GridColumn c = TextColumn(prefix, field, caption, width, visible);
  // The lambda outlives this call, so it holds its own copy of the field name. Only the shown text
  // changes: sorting still uses the field's value, while column filters match the formatted date.
  c.displayText = [field](const MemTable &t, int record) {
    return ArchiveDateText(t.recordValue(record, field));
  };
  return c;
}

GridColumn LinkColumn(const QString &prefix, const QString &field, const QString &caption,
                      int width, GridTextFunction link) {
  GridColumn c = TextColumn(prefix, field, caption, width);
  c.kind = GridDisplayKind::Hyperlink;
  c.link = std::move(link);
  return c;
}

void SetColumnsVisible(GridData &grid, const QStringList &columns, bool visible) {
  for (const QString &name : columns) {
    // GridData::setColumnVisible ignores an unknown name without a word, so a mistyped one has to
    // be caught here.
    if (!grid.column(name))
      throw VekError(
          QStringLiteral("Colonna %1 assente nella griglia %2").arg(name, grid.objectName()));
    grid.setColumnVisible(name, visible);
  }
}
