#pragma once
// The numeric facts of a finished archive, held to what they can be:
// percentages within 0-100 (and a product's composition not above 100 in
// all), doses, water volumes, treatment counts, intervals, residue limits
// and titles not negative, every one of them a number, and the lower end of
// a range not above its upper end. The check runs on the archive rather
// than on each source, so hand-written and generated rows are held alike.
#include <QStringList>

class SqliteDb;

// VekError listing every offending value with its table, key, column and
// the rule it breaks; nothing when all hold. With tables named, only the
// values of those tables are checked (an update that wrote only them).
void CheckValueRanges(SqliteDb &db, const QStringList &tables = {});
