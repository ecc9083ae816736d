/*
 * Runs the fertiliser list query and keeps the titles table and the sheet in step with it.
 * applyFilter adds the picked ids to the filter state, composes the statement, runs it, and
 * reports through filterApplied on success and on failure. Signals of qFert drive the sheet, which
 * reloads for the current fertiliser while it is active.
 */
#include "fertilisers/FertiliserPageData.h"

#include "Common/FieldSpecs.h"
#include "fertilisers/FertiliserTrees.h"

FertiliserPageData::FertiliserPageData(const QString &connectionName, QObject *parent)
    : ArchivePageData(qFert,
                      {.queryName = QStringLiteral("Fertilizzanti"),
                       .refuseEmptyFilter = false,
                       .blankStatusWithoutDescriptions = true},
                      parent),
      qFert(QStringLiteral("qFert"), this, connectionName),
      tmpTvFertStd(QStringLiteral("tmpTvFertStd"), this),
      tmpTvFertSIAN(QStringLiteral("tmpTvFertSIAN"), this),
      titles(connectionName),
      sheet(connectionName) {
  qFert.setReadOnly(true);
  PrepareFertiliserTree(tmpTvFertStd);
  PrepareFertiliserTree(tmpTvFertSIAN);
  defineListFields();
  // While the sheet shows it follows the current fertiliser of the list.
  const auto follow = [this] {
    // With no current fertiliser the id is 0 and the sheet is left as it is, not asked for key 0.
    if (sheet.isActive() && currentFertiliser() > 0)
      sheet.showKey(QString::number(currentFertiliser()));
  };
  // Moving within the list and replacing its data can both change the current fertiliser, so both
  // signals are followed.
  connect(&qFert, &MemTable::currentChanged, this, follow);
  connect(&qFert, &MemTable::dataReset, this, follow);
}

void FertiliserPageData::defineListFields() {
  // The names must match the columns and aliases of the list statement, such as DecoTipo and
  // ClassPadre.
  AddFields(qFert, {{"NOME_COMM", FieldType::String, 250, "Nome Commerciale"},
                    {"ID_FERT_PROD", FieldType::Integer, 0, ""},
                    {"NumReg", FieldType::String, 30, "Num. Reg."},
                    {"ANNO", FieldType::Integer, 0, "Anno"},
                    {"BIO", FieldType::Boolean, 0, "Bio"},
                    {"CATALOGO", FieldType::Boolean, 0, "In catalogo"},
                    {"DISTRIBUTORI", FieldType::String, 255, "Distributori"},
                    {"ELIMINATO", FieldType::Boolean, 0, ""},
                    {"DecoTipo", FieldType::String, 250, "Denominazione del Tipo"},
                    {"DecoFabb", FieldType::String, 250, "Fabbricante"},
                    {"DecoNormRif", FieldType::String, 250, "Normativa di riferimento"},
                    {"ClassPadre", FieldType::String, 100, "Classificazione"}});
}

FilterRunOutcome FertiliserPageData::applyFilter(FertiliserFilterState state, bool &saveQueryFlag) {
  state.FIdFertProd = FIdFertProd;
  // The type is kept for later runs. The fertiliser id is cleared before the statement is
  // composed, so a failed run uses it up too.
  state.FIdFertTipo = FIdFertTipo;
  // The picked fertiliser serves this run only.
  FIdFertProd = 0;
  last_ = composer_.compose(state);
  try {
    run().run(last_.filter, last_.statement, saveQueryFlag, [this] {
      if (!qFert.isEmpty()) titles.build(qFert);
    });
  } catch (...) {
    // The failure may come after the list has opened, for instance while the titles are built, so
    // the flag is read from qFert.
    emit filterApplied(last_, qFert.isOpen());
    throw;
  }
  emit filterApplied(last_, true);
  return FilterRunOutcome::Applied;
}

void FertiliserPageData::resetFilter() {
  // The sheet goes inactive first, so the handler that follows qFert ignores signals sent while
  // the list is reset.
  sheet.setActive(false);
  ArchivePageData::resetFilter();
  titles.clear();
  FIdFertProd = 0;
  FIdFertTipo = 0;
}

void FertiliserPageData::refreshTrees() {
  LoadTvFertSIAN(tmpTvFertSIAN, qFert.connectionName());
  LoadTvFertStd(tmpTvFertStd, qFert.connectionName());
}

int FertiliserPageData::currentFertiliser() const {
  const int record = qFert.currentRecord();
  if (!qFert.isOpen() || record < 0) return 0;
  return qFert.recordValue(record, QStringLiteral("ID_FERT_PROD")).toInt();
}

bool FertiliserPageData::moveToFertiliser(int fertiliserId) {
  return qFert.isOpen() && qFert.locate(QStringLiteral("ID_FERT_PROD"), fertiliserId);
}
