#pragma once
// The data side of the page "Fertilizzanti": the fertiliser list qFert, the
// two classification trees, the fertiliser and the type picked in the
// lookup dialogs, the titles table and the sheet of the current fertiliser.
#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "data/ArchivePageData.h"
#include "fertilisers/FertiliserFilterComposer.h"
#include "fertilisers/FertiliserSheet.h"
#include "fertilisers/FertiliserTitles.h"

class FertiliserPageData : public ArchivePageData {
  Q_OBJECT
 public:
  // The queries run on the named connection.
  explicit FertiliserPageData(const QString &connectionName, QObject *parent = nullptr);

  SqlQuery qFert;
  MemTable tmpTvFertStd;   // "Operativa"
  MemTable tmpTvFertSIAN;  // "Normativa"
  FertiliserTitles titles;
  FertiliserSheet sheet;

  // The fertiliser picked in the search dialog: the next run filters on it
  // (while the name box has a text) and forgets it.
  int FIdFertProd = 0;
  // The type picked in the type dialog, until the classification changes,
  // the dialog opens again or the filter is reset.
  int FIdFertTipo = 0;

  // Composes and opens the list for the state (the picked fertiliser and
  // type are taken from here). With rows the titles table is built again;
  // without, it stays as it was. Database errors reach the caller.
  FilterRunOutcome applyFilter(FertiliserFilterState state, bool &saveQueryFlag);
  // Closes the list, empties the titles table, forgets the picked
  // fertiliser and type.
  void resetFilter() override;
  // actAggiornaTVFert: the "Normativa" tree, then the "Operativa" one.
  void refreshTrees();

  const FertiliserFilterResult &lastResult() const { return last_; }
  // ID_FERT_PROD of the current fertiliser of the list (0 when none).
  int currentFertiliser() const;
  // Makes the fertiliser current in the list; false when it is not listed.
  bool moveToFertiliser(int fertiliserId);

 signals:
  // After every run, and whether the list was opened.
  void filterApplied(const FertiliserFilterResult &result, bool opened);

 private:
  void defineListFields();

  FertiliserFilterComposer composer_;
  FertiliserFilterResult last_;
};
