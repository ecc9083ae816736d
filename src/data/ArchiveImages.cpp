#include "data/ArchiveImages.h"

#include "Common/GridColumnFactory.h"

int UseLightImage(const MemTable &table, int record) {
  switch (table.recordValue(record, QStringLiteral("Uso")).toInt()) {
    case 1:
      return ArchiveImages::kYellowLight;
    case 2:
      return ArchiveImages::kRedLight;
    default:
      return -1;
  }
}

int EuReviewImage(const MemTable &table, int record) {
  switch (table.recordValue(record, QStringLiteral("RevisioneEu")).toInt()) {
    case 1:
      return ArchiveImages::kEuApproved;
    case 2:
      return ArchiveImages::kEuNotApproved;
    default:
      return -1;
  }
}

GridColumn UseLightColumn(const QString &prefix) {
  return ImageColumn(prefix, QStringLiteral("Uso"), QStringLiteral("Uso in Italia"), 60,
                     UseLightImage);
}

GridColumn UseExportColumn(const QString &prefix) {
  GridColumn c =
      TextColumn(prefix, QStringLiteral("Uso"), QStringLiteral("Uso in Italia"), 60, false);
  c.name = prefix + QStringLiteral("UsoExcel");
  c.displayText = [](const MemTable &t, int record) {
    return t.recordValue(record, QStringLiteral("Uso")).toInt() == 2 ? QStringLiteral("No")
                                                                     : QString();
  };
  return c;
}
