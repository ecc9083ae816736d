/*
 * Filters a lookup table by the typed text and later removes that filter without losing the
 * current record.
 */
#include "dialogs/LookupSearch.h"

#include "Common/VEKUtils.h"

void ApplyRecordSearch(MemTable &table, const QString &text) {
  if (IsBlank(text))
    table.clearFilter();
  else
    table.setFilter(
        [text](const MemTable &t, int row) { return RecordMatchesSearch(text, t, row); });
  if (table.isOpen()) table.first();
}

void RemoveRecordSearch(MemTable &table) {
  if (!table.isFiltered()) return;
  const int record = table.currentRecord();
  // Record numbers change when the filter goes, so the position is remembered as a row number and
  // then searched for among the unfiltered records.
  const int row = record >= 0 ? table.rowOfRecord(record) : -1;
  table.clearFilter();
  if (row < 0 || !table.isOpen()) return;
  for (int r = 0; r < table.recordCount(); ++r)
    if (table.rowOfRecord(r) == row) {
      table.moveTo(r);
      return;
    }
}
