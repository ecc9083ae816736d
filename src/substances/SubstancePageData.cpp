#include "substances/SubstancePageData.h"

#include "Common/DisplayTexts.h"
#include "Common/FieldSpecs.h"
#include "Common/VEKUtils.h"
#include "data/UseColumnFields.h"
#include "data/UseTree.h"
#include "substances/SubstanceListShape.h"

SubstancePageData::SubstancePageData(const QString &connectionName, QObject *parent)
    : ArchivePageData(qPa,
                      {.queryName = QStringLiteral("PrincipiAttivi"),
                       .refuseEmptyFilter = false,
                       .emptyFilterDescription = QStringLiteral("Tutte le Sostanze attive"),
                       .keepSaveQueryFlag = true},
                      parent),
      qPa(QStringLiteral("qPa"), this, connectionName),
      TmpTvPa(QStringLiteral("TmpTvPa"), this),
      sheet(connectionName) {
  qPa.setReadOnly(true);
  PrepareUseTreeTable(TmpTvPa);
  defineListFields();
  // While the sheet shows it follows the current substance of the list.
  const auto follow = [this] {
    if (sheet.isActive()) sheet.showKey(currentSubstance());
  };
  connect(&qPa, &MemTable::currentChanged, this, follow);
  connect(&qPa, &MemTable::dataReset, this, follow);
}

void SubstancePageData::defineListFields() {
  // The other columns come with the first load; the grids name them.
  AddUseColumnFields(qPa);
  AddCalculatedText(qPa, QStringLiteral("DecodificaD"), 100, QStringLiteral("Sostanza Attiva"),
                    [](const MemTable &t, int row) -> QVariant {
                      const QVariant stored = t.rowValue(row, QStringLiteral("DECODIFICA"));
                      return stored.isNull() ? QVariant() : QVariant(DecodeText(stored.toString()));
                    });
  AddUseTypeNameField(qPa);
}

FilterRunOutcome SubstancePageData::applyFilter(SubstanceFilterState state, bool &saveQueryFlag) {
  state.pendingCondition = PendingCondition;
  state.pendingDescription = PendingDescription;
  SubstanceFilterResult result = composer_.compose(state);
  last_ = result;
  try {
    run().run(
        result.filter, SubstanceListRunStatement(result, state), saveQueryFlag,
        [this] {
          PendingCondition.clear();
          PendingDescription.clear();
        },
        result.statement);
  } catch (...) {
    emit filterApplied(result, false);
    throw;
  }
  emit filterApplied(result, true);
  return FilterRunOutcome::Applied;
}

void SubstancePageData::refreshUseTree() {
  RefreshUseTree(TmpTvPa, qPa.connectionName());
}

QString SubstancePageData::currentSubstance() const {
  const int record = qPa.currentRecord();
  if (!qPa.isOpen() || record < 0) return QString();
  return qPa.recordValue(record, QStringLiteral("CODICE")).toString();
}
