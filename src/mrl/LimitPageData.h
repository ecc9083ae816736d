#pragma once
// The data side of the page "LMR: livelli massimi di residui": the limit
// list qLmr with its calculated fields and the row filter of "Impiego in
// Italia", the uses of its rows (read for the whole list at once), the
// details of its substances, plant products and regulations (read once
// while the archive is open), the plant-product tree TmpTvLmr and the limit
// record of the sheets.
#include <QString>
#include <memory>

#include "Common/MemTable.h"
#include "Common/SqlQuery.h"
#include "data/ArchivePageData.h"
#include "mrl/LimitFilterComposer.h"
#include "mrl/LimitListDetails.h"
#include "mrl/LimitSheet.h"
#include "mrl/LimitUses.h"

// Empties the tree and fills it from the plant products of the MRL tree
// (fields ID_PV, ID_PADRE, DECO_ITA, LIVELLO), in ID_NODO order: TESTO is
// DECO_ITA, ICONA 0; a null parent makes a top-level node. The first node
// becomes current.
void FillLimitTree(MemTable &tree, const MemTable &plantProducts);

class LimitPageData : public ArchivePageData {
  Q_OBJECT
 public:
  // The queries run on the named connection.
  explicit LimitPageData(const QString &connectionName, QObject *parent = nullptr);

  SqlQuery qLmr;
  MemTable TmpTvLmr;
  LimitSheet sheet;

  // Composes and opens the limit list for the state: a filter without a
  // condition changes nothing (NoFilter). After the list opened, the uses
  // of its rows are read and its row filter is set: every row, or with
  // "Impiego in Italia" ticked only the rows with an authorised use.
  // Database errors reach the caller with the list closed.
  FilterRunOutcome applyFilter(const LimitFilterState &state, bool &saveQueryFlag);
  // Closes the list and the sheets' record.
  void resetFilter() override;
  // Rebuilds the tree from the plant products of the MRL tree
  // (the lookup ProdVegeLmr).
  void refreshTree(const MemTable &plantProducts);
  // A new connection may be another archive: the details read are
  // forgotten.
  void forgetArchive() { details_->clear(); }

  const LimitFilterResult &lastResult() const { return last_; }
  const LimitUseIndex &uses() const { return uses_; }

  // CODICE_PA and ID_PV of the current row of the list (empty, 0 when
  // none).
  QString currentSubstance() const;
  int currentPlantProduct() const;

 signals:
  // After every run that had a filter, and whether the list was opened.
  void filterApplied(const LimitFilterResult &result, bool opened);

 private:
  void listOpened(const LimitFilterResult &result);

  LimitFilterComposer composer_;
  LimitFilterResult last_;
  LimitUseIndex uses_;
  // The substances of the parts the list is read in (none: read whole).
  QStringList partKeys_;
  std::shared_ptr<LimitListDetails> details_ = std::make_shared<LimitListDetails>();
};
