#pragma once
// The record search of the lookup dialogs: every word of the typed text
// contained, without regard to case, in one of the row's visible text or
// integer fields (directly or once "." are removed), as RecordMatchesSearch
// of Common/VEKUtils.h tells.
#include <QString>

#include "Common/MemTable.h"

// Installs the search as the table's filter when the text is not blank and
// removes it when it is; the cursor goes to the first record either way.
void ApplyRecordSearch(MemTable &table, const QString &text);

// Removes the filter and keeps the record that was current (so a caller
// reading the table after a dialog closes reads the row the user left).
void RemoveRecordSearch(MemTable &table);
