#include "Common/ComboItems.h"

void AddImageComboItem(GridComboItems &items, const QString &description, const QString &value,
                       int imageIndex) {
  items.push_back({description, value, imageIndex >= 0 ? imageIndex : -1});
}

std::vector<rComboItem> ComboRecords(const QStringList &pairs) {
  std::vector<rComboItem> records;
  records.reserve(size_t(pairs.size()));
  for (const QString &p : pairs) records.push_back({p, 0});
  return records;
}

const GridComboItem *FindComboItem(const GridComboItems &items, const QString &value) {
  for (const GridComboItem &item : items)
    if (item.value == value) return &item;
  return nullptr;
}
