#pragma once
// Design-time statements of the discipline page: the rule list qDisc, the
// two treatment-count lists, the comparison queries and the regions without
// rules, and the fields of the rule list.
#include <QString>
#include <QStringList>
#include <vector>

#include "Common/MemTable.h"

// One column of qDisc: its select expression, the field name it gives, its
// type, size (a display hint) and label.
struct DisciplineListColumn {
  const char *expression;
  const char *name;
  FieldType type;
  int size;
  const char *label;
};

// The columns of qDisc, in the order of its select list.
const std::vector<DisciplineListColumn> &DisciplineListColumns();

// "SELECT", the columns and the from clause of qDisc.
QStringList DisciplineListBaseStatement();
// The closing line of the composed qDisc statement.
QString DisciplineListOrderLine();

// qDiscNMaxTrattSa and qTrattXGrpSa without their where lines.
QStringList TreatmentCountsBaseStatement();
QStringList GroupCountsBaseStatement();

// The comparison queries (parameters :COD_COLT_DISC, :COD_AVVERSITA, :ID_PV)
// and the regions without rules for a crop, or for a crop and adversity.
QStringList ComparisonByAdversityStatement();
QStringList ComparisonByCropStatement();
QStringList ComparisonByArchiveCropStatement();
QStringList RegionsWithoutCropStatement();
QStringList RegionsWithoutAdversityStatement();
// Every region with its column name and caption parts, in the order of the
// region list (by name).
QStringList ComparisonRegionsStatement();
// Every substance's code and stored name, for the comparisons' names.
QStringList ComparisonSubstanceNamesStatement();
