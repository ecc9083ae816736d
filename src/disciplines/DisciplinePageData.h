#pragma once
// The data side of the page "Disciplinari": the rule query qDisc (open only
// while a filter runs), the rule list kDisc built from it with the per-row
// rules, the two treatment-count lists and the three comparison tables.
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "data/ArchivePageData.h"
#include "disciplines/DisciplineComparison.h"
#include "disciplines/DisciplineFilterComposer.h"

// Which optional columns of the list the rows need.
struct DisciplineListShape {
  bool secondSubstance = false;
  bool thirdSubstance = false;
  bool notes = false;
};

// The crop of the filter as the discipline-crop lookup holds it.
struct DisciplineCrop {
  QString code;              // COD_COLT_DISC (blank: none chosen)
  QString text;              // as the crop box shows it
  bool diverse = false;      // DIVERSA: differs from the archive's crop
  QString plantProductCode;  // CODICE_PV
  int plantProductId = 0;    // ID_PV
};

// What the comparison pages show besides their tables.
struct DisciplineComparisonView {
  std::vector<ComparisonRegion> regions;
  QSet<QString> noCrop;       // regions without rules for the crop
  QSet<QString> noAdversity;  // regions without rules for the crop and adversity
  bool diverse = false;       // the table "Coltura VEK:" shows
  QString cropText;
  QString adversityText;
  QString archiveCropName;  // NOME_COLTURA of the archive's crop
};

// The substance codes and names of a row of one of the page's lists.
struct DisciplineRowSubstances {
  QString codes[3];
  QString names[3];
  bool present = false;
};

class DisciplinePageData : public ArchivePageData {
  Q_OBJECT
 public:
  explicit DisciplinePageData(const QString &connectionName, QObject *parent = nullptr);

  SqlQuery qDisc;
  MemTable kDisc;
  SqlQuery qDiscNMaxTrattSa;
  SqlQuery qTrattXGrpSa;
  MemTable kColtAvv;
  MemTable kColt;
  MemTable kColtVEK;

  // Composes and runs the filter: the comparisons, the two counts and the
  // list. Refused without a region (NoRegionMessage), NoFilter without a
  // condition; nothing changes then. Database errors reach the caller; the
  // list keeps what it held before.
  // started: runs once the filter is accepted, before the first statement
  // (the panel shows its wait window).
  FilterRunOutcome applyFilter(const DisciplineFilterState &state, const DisciplineCrop &crop,
                               bool &saveQueryFlag, const std::function<void()> &started = {});
  // Closes the list, the counts and the comparisons.
  void resetFilter() override;
  // Forgets what was read once from the archive (a new connection may be
  // another archive): the substances' names of the comparisons.
  void forgetArchive();

  // The two halves of an apply, each on its own and without the filter
  // run's bookkeeping (the benchmarks time them apart): the rule list kDisc
  // with its per-row rules, and the two treatment counts with the
  // comparison tables.
  DisciplineListShape loadList(const DisciplineFilterResult &result);
  void loadCountsAndComparisons(const DisciplineFilterState &state, const DisciplineCrop &crop,
                                const DisciplineFilterResult &result);

  const DisciplineFilterResult &lastResult() const { return last_; }
  const DisciplineComparisonView &comparison() const { return comparison_; }
  // True when kDisc is open and has rows.
  bool hasRows() const { return kDisc.isOpen() && !kDisc.isEmpty(); }
  // The current row of a list of the page (kDisc, a count list or a
  // comparison table).
  static DisciplineRowSubstances substancesOf(const MemTable &list);

 signals:
  void filterApplied(const DisciplineListShape &shape);
  void comparisonsBuilt();

 private:
  void defineListFields();
  void buildComparisons(const DisciplineFilterState &state, const DisciplineCrop &crop);
  void loadCounts(const DisciplineFilterResult &result);
  DisciplineListShape compileList();

  DisciplineFilterComposer composer_;
  DisciplineFilterResult last_;
  DisciplineComparisonView comparison_;
  // Read on the first comparison while the archive is open.
  ComparisonSubstanceNames substanceNames_;
};
