/*
 * Keeps a group of detail queries open for one key: setActive closes them all before opening them
 * again, while showKey and reopen act only when the group is active.
 */
#include "data/SheetQueries.h"

#include "Common/SqlQuery.h"
#include "data/QueryParams.h"

SheetQueries::SheetQueries(const QString &parameter, QObject *parent)
    : QObject(parent), parameter_(parameter) {}

void SheetQueries::setActive(bool active, const QString &key) {
  active_ = false;
  for (SqlQuery *query : queries_) query->close();
  key_ = active ? key : QString();
  if (active) {
    for (SqlQuery *query : queries_) OpenWithParams(*query, {{parameter_, key_}});
    // Set only after the last query has opened, so an exception midway leaves the group inactive
    // and changed unsent.
    active_ = true;
  }
  emit changed();
}

void SheetQueries::showKey(const QString &key) {
  if (!active_ || key == key_) return;
  setActive(true, key);
}

void SheetQueries::reopen(SqlQuery &query) {
  if (active_) OpenWithParams(query, {{parameter_, key_}});
}
