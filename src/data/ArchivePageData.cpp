/*
 * Owns the page's filter run and clears it before telling listeners of the reset.
 */
#include "data/ArchivePageData.h"

ArchivePageData::ArchivePageData(SqlQuery &list, FilterRunRules rules, QObject *parent)
    : QObject(parent), run_(list, std::move(rules)) {}

void ArchivePageData::resetFilter() {
  run_.reset();
  emit filterReset();
}
