/*
 * Looks up the MoA codes of a product's active substances and joins them into a quoted,
 * comma-separated list. ResistanceMoaExclusion reads the product's slots with one query, then runs
 * one more for each filled slot.
 */
#include "products/ProductMoa.h"

#include "Common/VEKUtils.h"
#include "data/QueryParams.h"

// Returns an empty string both when the substance has no row and when the left join finds no code.
// Only the first record is used.
QString SubstanceMoaCode(const QString &substanceCode, const QString &connectionName) {
  SqlQuery qMoa(QStringLiteral("qMoa"), nullptr, connectionName);
  qMoa.setSql({QStringLiteral("select moa.CODICE"), QStringLiteral("from MOA_PER_PRINC_ATT mppa"),
               QStringLiteral("  left join MOA moa on"),
               QStringLiteral("    mppa.COD_MOA = moa.COD_MOA"),
               QStringLiteral("where mppa.COD_PA = :COD_PA")});
  OpenWithParams(qMoa, {{QStringLiteral("COD_PA"), substanceCode.trimmed()}});
  const QString code = qMoa.isEmpty()
                           ? QString()
                           : qMoa.recordValue(0, QStringLiteral("CODICE")).toString().trimmed();
  qMoa.close();
  return code;
}

QStringList ProductSubstanceSlots(const QString &productCode, const QString &connectionName) {
  SqlQuery qPaProd(QStringLiteral("qPaProd"), nullptr, connectionName);
  qPaProd.setSql({QStringLiteral("select p.PA1, p.PA2, p.PA3, p.PA4, p.PA5, p.PA6"),
                  QStringLiteral("from PRODOTTI p"),
                  QStringLiteral("where p.COD_PRODOTTO = :COD_PRODOTTO")});
  OpenWithParams(qPaProd, {{QStringLiteral("COD_PRODOTTO"), productCode}});
  QStringList codes;
  if (!qPaProd.isEmpty()) {
    for (int slot = 1; slot <= 6; ++slot) {
      const QString code =
          qPaProd.recordValue(0, QStringLiteral("PA%1").arg(slot)).toString().trimmed();
      // Empty slots are dropped, so a position in this list does not tell the slot number, unlike
      // in SubstanceSlots.
      if (!code.isEmpty()) codes << code;
    }
  }
  qPaProd.close();
  return codes;
}

QString ResistanceMoaExclusion(const QString &productCode, const QString &connectionName) {
  QString list;
  if (IsBlank(productCode)) return list;
  for (const QString &substance : ProductSubstanceSlots(productCode, connectionName)) {
    const QString moa = SubstanceMoaCode(substance, connectionName);
    // Substances without a code are left out; codes A and B give 'A','B'.
    if (!moa.isEmpty()) AppendWithSep(list, QuotedStr(moa), QStringLiteral(","));
  }
  return list;
}
