#pragma once
// The data side of the page "Sostanze attive": the substance list qPa with
// its calculated fields, the use tree TmpTvPa, the pending substance
// condition that the product page hands over, and the sheet of the current
// substance.
#include <QStringList>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "data/ArchivePageData.h"
#include "substances/SubstanceFilterComposer.h"
#include "substances/SubstanceSheet.h"

class SubstancePageData : public ArchivePageData {
  Q_OBJECT
 public:
  // The queries run on the named connection.
  explicit SubstancePageData(const QString &connectionName, QObject *parent = nullptr);

  SqlQuery qPa;
  MemTable TmpTvPa;
  SubstanceSheet sheet;

  // The substances of a product handed over by the product page: kept until
  // a run opens the list (a failing run keeps them).
  QStringList PendingCondition;
  QStringList PendingDescription;

  // Composes and opens the substance list for the state (the pending
  // condition is taken from here); an empty filter lists every substance
  // with a sheet. Database errors reach the caller with the list closed.
  FilterRunOutcome applyFilter(SubstanceFilterState state, bool &saveQueryFlag);
  // Rebuilds the use tree from the archive (the first node becomes current).
  void refreshUseTree();

  const SubstanceFilterResult &lastResult() const { return last_; }

  // CODICE of the current substance of the list (empty when none).
  QString currentSubstance() const;

 signals:
  // After every run: the columns to show or hide, and whether the list was
  // reopened.
  void filterApplied(const SubstanceFilterResult &result, bool opened);

 private:
  void defineListFields();

  SubstanceFilterComposer composer_;
  SubstanceFilterResult last_;
};
