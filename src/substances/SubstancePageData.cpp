#include "substances/SubstancePageData.h"

#include "Common/DisplayTexts.h"
#include "Common/FieldSpecs.h"
#include "Common/VEKUtils.h"
#include "data/UseTree.h"

SubstancePageData::SubstancePageData(const QString &connectionName, QObject *parent)
    : QObject(parent),
      qPa(QStringLiteral("qPa"), this, connectionName),
      TmpTvPa(QStringLiteral("TmpTvPa"), this),
      sheet(connectionName),
      run_(qPa, {.queryName = QStringLiteral("PrincipiAttivi"),
                 .refuseEmptyFilter = false,
                 .emptyFilterDescription = QStringLiteral("Tutte le Sostanze attive"),
                 .keepSaveQueryFlag = true}) {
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
  using T = FieldType;
  AddFields(qPa, {
                     {"CODICE", T::String, 10, ""},
                     {"DECODIFICA", T::String, 100, ""},
                     {"REVOCATO", T::Boolean, 0, ""},
                     {"Tipologia", T::String, 255, "Tipologia"},
                     {"GruppoChimico", T::String, 255, "Gruppo Chimico"},
                     {"BIOLOGICO", T::Boolean, 0, "Bio"},
                     {"CODICE_MOA", T::String, 10, "Codice MoA"},
                     {"DECO_GRUPPO_MOA", T::String, 100, "Gruppo MoA"},
                     {"Bio", T::String, 2, ""},
                     {"RevisioneEu", T::Integer, 0, "Approvazione Europea"},
                     {"Uso", T::Integer, 0, "Uso in Italia"},
                     {"DATA_REVOCA_AUT", T::Date, 0, "Revoca autorizzazioni"},
                     {"SCADENZA_COMMERCIO", T::Date, 0, "Scadenza commercio"},
                     {"DATA_ULTIMO_IMP", T::Date, 0, "Scadenza utilizzo"},
                     {"SCORTE", T::Boolean, 0, ""},
                     {"CODICE_UE", T::String, 20, ""},
                     {"CANDIDATA_SOST", T::Boolean, 0, "CS"},
                     {"SCAD_ISCR_ALLEGATO_I", T::Date, 0, "Scadenza iscrizione"},
                     {"SOST_BASE", T::Boolean, 0, "SB"},
                     {"SOST_BASSO_RISCHIO", T::Boolean, 0, "SBR"},
                     {"CORROBORANTI", T::Boolean, 0, "CRB"},
                     {"NOME_COLTURA", T::String, 100, "Coltura"},
                     {"NOME_DERRATA", T::String, 100, "Derrata"},
                     {"NOME_CONCIA", T::String, 100, "Concia"},
                     {"NOME_ALTRO", T::String, 100, "Altro"},
                     {"TIPO_IMP", T::String, 1, ""},
                     {"CARENZA", T::Integer, 0, "Intervallo sicurezza"},
                     {"CARENZA_DIVERSA", T::Boolean, 0, ""},
                     {"SCADENZA_IMP", T::Date, 0, "Scadenza coltura"},
                     {"DetAna", T::Boolean, 0, ""},
                     {"LMR", T::Float, 0, "LMR"},
                 });
  AddCalculatedText(qPa, QStringLiteral("DecodificaD"), 100, QStringLiteral("Sostanza Attiva"),
                    [](const MemTable &t, int row) -> QVariant {
                      const QVariant stored = t.rowValue(row, QStringLiteral("DECODIFICA"));
                      return stored.isNull() ? QVariant() : QVariant(DecodeText(stored.toString()));
                    });
  AddCalculatedText(qPa, QStringLiteral("DecoImp"), 50, QStringLiteral("Tipo Impiego"),
                    [](const MemTable &t, int row) -> QVariant {
                      return UseTypeName(t.rowValue(row, QStringLiteral("TIPO_IMP")).toString());
                    });
}

FilterRunOutcome SubstancePageData::applyFilter(SubstanceFilterState state, bool &saveQueryFlag) {
  state.pendingCondition = PendingCondition;
  state.pendingDescription = PendingDescription;
  SubstanceFilterResult result = composer_.compose(state);
  last_ = result;
  try {
    run_.run(result.filter, result.statement, saveQueryFlag, [this] {
      PendingCondition.clear();
      PendingDescription.clear();
    });
  } catch (...) {
    emit filterApplied(result, false);
    throw;
  }
  emit filterApplied(result, true);
  return FilterRunOutcome::Applied;
}

void SubstancePageData::resetFilter() {
  run_.reset();
  emit filterReset();
}

void SubstancePageData::refreshUseTree() {
  RefreshUseTree(TmpTvPa, qPa.connectionName());
}

QString SubstancePageData::currentSubstance() const {
  const int record = qPa.currentRecord();
  if (!qPa.isOpen() || record < 0) return QString();
  return qPa.recordValue(record, QStringLiteral("CODICE")).toString();
}
