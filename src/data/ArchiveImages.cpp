#include "data/ArchiveImages.h"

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
