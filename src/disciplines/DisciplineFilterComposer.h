#pragma once
// The discipline filter as data: the state of the filter controls goes in;
// the statement of the rule list qDisc, its descriptions and the statements
// of the two treatment-count lists come out. A filter without a ticked
// region (and "Seleziona tutti" off) is refused before anything else.
#include <QString>
#include <QStringList>

#include "data/PageFilter.h"
#include "disciplines/DisciplineFilterState.h"

struct DisciplineFilterResult {
  PageFilter filter;
  // No region ticked and "Seleziona tutti" off: "Selezionare almeno una
  // regione.", nothing runs.
  bool missingRegion = false;
  // The quoted codes of the ticked regions, separated by ",".
  QString regionList;
  QStringList statement;             // qDisc
  QStringList treatmentCounts;       // qDiscNMaxTrattSa
  QStringList groupTreatmentCounts;  // qTrattXGrpSa

  QString statusText() const { return filter.statusText(); }
};

class DisciplineFilterComposer {
 public:
  DisciplineFilterResult compose(const DisciplineFilterState &state) const;
};

// "Selezionare almeno una regione."
QString NoRegionMessage();
