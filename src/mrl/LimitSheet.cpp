/*
 * Keeps one limit record open for the key last asked for: setActive closes the record, stores the
 * key, reopens and signals, and showRow calls it only when the sheet is active and the key
 * differs. The use fields get their values from a TImpLMR run for that key.
 */
#include "mrl/LimitSheet.h"

#include "data/QueryParams.h"
#include "mrl/LimitListFields.h"
#include "mrl/LimitQueries.h"
#include "mrl/LimitUses.h"

LimitSheet::LimitSheet(const QString &connectionName, QObject *parent)
    : QObject(parent), qLmrDati(QStringLiteral("qLmrDati"), this, connectionName) {
  qLmrDati.setReadOnly(true);
  qLmrDati.setSql(LimitSheetStatement());
  // One row: its uses are read for it alone.
  AddLimitCalculatedFields(qLmrDati, [connectionName](const QString &code, int plantProduct) {
    TImpLMR uses(connectionName);
    uses.CodicePA = code;
    uses.IdPV = plantProduct;
    uses.IncludiRevocati = false;
    uses.Calcola();
    return uses.result();
  });
}

void LimitSheet::setActive(bool active, const QString &substanceCode, int plantProductId) {
  // Stays false until the open succeeds, so after a failure showRow does nothing until setActive
  // is called again.
  active_ = false;
  qLmrDati.close();
  code_ = active ? substanceCode : QString();
  plantProduct_ = active ? plantProductId : 0;
  if (active) {
    try {
      OpenWithParams(qLmrDati, {{QStringLiteral("CODICE_PA"), code_},
                                {QStringLiteral("ID_PV"), plantProduct_}});
    } catch (...) {
      qLmrDati.close();
      emit changed();
      throw;
    }
    active_ = true;
  }
  emit changed();
}

void LimitSheet::showRow(const QString &substanceCode, int plantProductId) {
  if (!active_ || (substanceCode == code_ && plantProductId == plantProduct_)) return;
  setActive(true, substanceCode, plantProductId);
}
