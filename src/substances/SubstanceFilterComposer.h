#pragma once
// The substance filter as data: the state of the filter controls goes in;
// the statement of the substance list qPa, its descriptions, the report
// filter lines and the columns the list shows come out. An empty filter is
// a filter too: every substance that has a sheet.
#include <QString>
#include <QStringList>

#include "data/PageFilter.h"
#include "substances/SubstanceFilterState.h"

// The columns of the substance list a run shows, by what they mean; the
// grid declarations (SubstanceListGrid.h) map them to their columns.
struct SubstanceListColumns {
  bool use = false;           // the tree node as use, and its use type (the tree is on)
  bool cropInterval = false;  // the interval, limit and use expiry on a crop (a crop node)
};

struct SubstanceFilterResult {
  PageFilter filter;
  // Select-list text that replaces "/*CAMPI_PV*/".
  QString useColumns;
  // The plant product of the limits ("/*ID_PV*/"): the tree node, -1 without
  // the tree.
  int plantProductId = -1;
  // Condition of the use tree node (empty when none).
  QString useCondition;
  SubstanceListColumns columns;
  QStringList statement;

  QString statusText() const { return filter.statusText(); }
};

class SubstanceFilterComposer {
 public:
  SubstanceFilterComposer();
  explicit SubstanceFilterComposer(QStringList listBase);

  SubstanceFilterResult compose(const SubstanceFilterState &state) const;

 private:
  QStringList listBase_;
};
