#include "Common/GridColumn.h"

#include <algorithm>

#include "Common/VEKUtils.h"

int GridColumns::add(GridColumn column) {
  columns_.push_back(std::make_unique<GridColumn>(std::move(column)));
  const int logical = int(columns_.size()) - 1;
  order_.push_back(logical);
  positions_.push_back(logical);
  return logical;
}

void GridColumns::clear() {
  columns_.clear();
  order_.clear();
  positions_.clear();
}

int GridColumns::indexOf(const QString &name) const {
  for (size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i]->name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

GridColumn *GridColumns::find(const QString &name) {
  const int i = indexOf(name);
  return i < 0 ? nullptr : columns_[size_t(i)].get();
}

const GridColumn *GridColumns::find(const QString &name) const {
  const int i = indexOf(name);
  return i < 0 ? nullptr : columns_[size_t(i)].get();
}

void GridColumns::moveTo(int logical, int position) {
  if (logical < 0 || logical >= count()) return;
  position = std::clamp(position, 0, count() - 1);
  order_.erase(order_.begin() + positions_[size_t(logical)]);
  order_.insert(order_.begin() + position, logical);
  reindexPositions();
}

void GridColumns::reindexPositions() {
  for (size_t p = 0; p < order_.size(); ++p) positions_[size_t(order_[p])] = int(p);
}

std::vector<int> GridColumns::groupedColumns() const {
  std::vector<int> grouped;
  for (int i = 0; i < count(); ++i)
    if (columns_[size_t(i)]->groupIndex >= 0) grouped.push_back(i);
  std::stable_sort(grouped.begin(), grouped.end(), [this](int a, int b) {
    const int la = columns_[size_t(a)]->groupIndex, lb = columns_[size_t(b)]->groupIndex;
    return la != lb ? la < lb : positions_[size_t(a)] < positions_[size_t(b)];
  });
  return grouped;
}

void GridColumns::setGroupIndex(int logical, int level) {
  if (logical < 0 || logical >= count()) return;
  std::vector<int> grouped = groupedColumns();
  grouped.erase(std::remove(grouped.begin(), grouped.end(), logical), grouped.end());
  if (level >= 0)
    grouped.insert(grouped.begin() + std::min<size_t>(size_t(level), grouped.size()), logical);
  for (auto &c : columns_) c->groupIndex = -1;
  for (size_t l = 0; l < grouped.size(); ++l) columns_[size_t(grouped[l])]->groupIndex = int(l);
}

void GridColumns::normaliseGrouping() {
  const std::vector<int> grouped = groupedColumns();
  for (size_t l = 0; l < grouped.size(); ++l) columns_[size_t(grouped[l])]->groupIndex = int(l);
}

void FillComboItems(GridColumn &column, const std::vector<rComboItem> &records, int width) {
  column.items.clear();
  for (const rComboItem &r : records) {
    const CodePair pair = SplitPair(r.pair);
    column.items.push_back({pair.text, pair.code, r.imageIndex});
  }
  if (width >= 1) column.width = width;
}

void FillCodeCombo(GridColumn &column, const QStringList &pairs) {
  FillComboItems(column, ComboRecords(pairs), 0);
}
