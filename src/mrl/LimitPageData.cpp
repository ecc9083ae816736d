#include "mrl/LimitPageData.h"

#include "Common/VEKUtils.h"
#include "data/UseTree.h"
#include "mrl/LimitListFields.h"
#include "mrl/LimitListShape.h"

void FillLimitTree(MemTable &tree, const MemTable &plantProducts) {
  PrepareUseTreeTable(tree);
  EmptyMemTable(tree);
  const int text = tree.fieldIndex(QStringLiteral("TESTO"));
  const int icon = tree.fieldIndex(QStringLiteral("ICONA"));
  const int level = tree.fieldIndex(QStringLiteral("LIVELLO"));
  const int node = tree.fieldIndex(QStringLiteral("ID_NODO"));
  const int parent = tree.fieldIndex(QStringLiteral("ID_NODO_PADRE"));
  std::vector<MemTable::Row> rows;
  rows.reserve(size_t(plantProducts.recordCount()));
  for (int record = 0; record < plantProducts.recordCount(); ++record) {
    const auto value = [&](const char *name) {
      return plantProducts.recordValue(record, QLatin1String(name));
    };
    MemTable::Row row(tree.fieldCount());
    row[node] = value("ID_PV").toInt();
    row[text] = value("DECO_ITA").toString();
    row[icon] = 0;
    row[level] = value("LIVELLO").isNull() ? QVariant() : QVariant(value("LIVELLO").toInt());
    if (!value("ID_PADRE").isNull()) row[parent] = value("ID_PADRE").toInt();
    rows.push_back(std::move(row));
  }
  tree.appendRows(rows);
  tree.first();
}

LimitPageData::LimitPageData(const QString &connectionName, QObject *parent)
    : ArchivePageData(qLmr,
                      {.queryName = QStringLiteral("LMR"),
                       .refuseEmptyFilter = true,
                       .keepSaveQueryFlag = true},
                      parent),
      qLmr(QStringLiteral("qLmr"), this, connectionName),
      TmpTvLmr(QStringLiteral("TmpTvLmr"), this),
      sheet(connectionName) {
  qLmr.setReadOnly(true);
  PrepareUseTreeTable(TmpTvLmr);
  // The uses of the rows are read once the whole list is there
  // (listOpened); the fields that come from them are computed from then on.
  // The details of the substance come before DecoPAd, which decodes one of
  // them.
  AddLimitListDetailFields(qLmr, details_);
  AddLimitCalculatedFields(qLmr, AddLimitListUseFields(qLmr, uses_));
  // While a sheet shows it follows the current row of the list.
  const auto follow = [this] {
    if (sheet.isActive()) sheet.showRow(currentSubstance(), currentPlantProduct());
  };
  connect(&qLmr, &MemTable::currentChanged, this, follow);
  connect(&qLmr, &MemTable::dataReset, this, follow);
}

FilterRunOutcome LimitPageData::applyFilter(const LimitFilterState &state, bool &saveQueryFlag) {
  LimitFilterResult result = composer_.compose(state);
  // Without a condition the list keeps what it showed.
  if (!result.hasFilter()) return FilterRunOutcome::NoFilter;
  last_ = result;
  details_->load(qLmr.connectionName());
  // The row filter is off while the list loads, and its uses unknown.
  qLmr.close();
  if (qLmr.isFiltered()) qLmr.clearFilter();
  uses_.clear();
  // A list over many substances is read in parts, by substance in the order
  // the grid shows them, so its first screen shows before the rest is read.
  partKeys_.clear();
  if (!state.cbPrincAtt_Lmr.Filled()) {
    partKeys_ = details_->substanceCodesByName();
    qLmr.setPartsOfNextOpen(
        {[result](const QStringList &codes) { return LimitListRunStatement(result, codes); },
         partKeys_, QStringLiteral("DecoPAd")});
  }
  try {
    run().run(
        result.filter, LimitListRunStatement(result), saveQueryFlag,
        [this, &result] { listOpened(result); }, result.statement);
  } catch (...) {
    qLmr.setPartsOfNextOpen({});
    qLmr.close();
    if (qLmr.isFiltered()) qLmr.clearFilter();
    uses_.clear();
    emit filterApplied(result, false);
    throw;
  }
  // Parts a run did not use (it refused before opening) are not kept.
  qLmr.setPartsOfNextOpen({});
  emit filterApplied(result, true);
  return FilterRunOutcome::Applied;
}

void LimitPageData::listOpened(const LimitFilterResult &result) {
  // While the list is read in parts its substances are those of the parts.
  uses_.load(qLmr.connectionName(), qLmr.isLoading() ? partKeys_ : ListedSubstanceCodes(qLmr));
  qLmr.refreshCalculated();
  // The row filter reads "Impiego in Italia" as it was when the list
  // opened: ticking the box afterwards changes nothing until the next run.
  // Setting the filter also tells the grids that the rows' values changed.
  MemTable::FilterPredicate rows;
  if (result.authorisedUseOnly) {
    const int authorised = qLmr.fieldIndex(QStringLiteral("ImpiegoAutorizzato"));
    rows = [authorised](const MemTable &t, int row) {
      return VarToBoolZ(t.rowValue(row, authorised));
    };
  }
  qLmr.setFilter(rows);
}

void LimitPageData::resetFilter() {
  sheet.setActive(false);
  uses_.clear();
  ArchivePageData::resetFilter();
  if (qLmr.isFiltered()) qLmr.clearFilter();
}

void LimitPageData::refreshTree(const MemTable &plantProducts) {
  FillLimitTree(TmpTvLmr, plantProducts);
}

QString LimitPageData::currentSubstance() const {
  const int record = qLmr.currentRecord();
  if (!qLmr.isOpen() || record < 0) return QString();
  return qLmr.recordValue(record, QStringLiteral("CODICE_PA")).toString();
}

int LimitPageData::currentPlantProduct() const {
  const int record = qLmr.currentRecord();
  if (!qLmr.isOpen() || record < 0) return 0;
  return qLmr.recordValue(record, QStringLiteral("ID_PV")).toInt();
}
