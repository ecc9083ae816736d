#pragma once
// The images of the archive grids, as indexes into a column's image list
// (the widgets give each column the icons in this order), and the rules
// that pick them from a row.
#include "Common/GridColumn.h"
#include "Common/MemTable.h"

namespace ArchiveImages {
// An organic-farming column (BIO, BIOLOGICO): the leaf for a true value.
inline constexpr int kOrganic = 0;
// A column "Uso in Italia": the yellow light (revoked, stocks usable) and
// the red one (revoked).
inline constexpr int kYellowLight = 0;
inline constexpr int kRedLight = 1;
// A column of the EU review of a substance (RevisioneEu).
inline constexpr int kEuApproved = 0;
inline constexpr int kEuNotApproved = 1;
}  // namespace ArchiveImages

// The traffic light of the record's Uso: 1 the yellow light, 2 the red one,
// else none (-1).
int UseLightImage(const MemTable &table, int record);

// The EU review mark of the record's RevisioneEu: 1 approved, 2 not
// approved, else none (-1).
int EuReviewImage(const MemTable &table, int record);

// The column "Uso in Italia" of a list (field Uso) with its traffic lights,
// and its hidden twin for exports ("No" for a revoked row).
GridColumn UseLightColumn(const QString &prefix);
GridColumn UseExportColumn(const QString &prefix);
