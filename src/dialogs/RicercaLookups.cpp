/*
 * Runs the queries behind the search lists. A lookup's public members are its parameters, so a
 * caller fills them first and then loads; the load closes qTabella, sets a statement built from
 * those members and opens it again. Three of the lookups then label or hide the result fields
 * through SetLookupField. The label doses instead take their extra columns from calculated fields
 * registered once in the constructor and fed from two caches in the object.
 */
#include "dialogs/RicercaLookups.h"

#include "Common/DisplayTexts.h"
#include "Common/VEKUtils.h"
#include "dialogs/LookupStatements.h"

// A field the result lacks is skipped, and an empty label leaves the present one, so a caller can
// change visibility alone.
void SetLookupField(MemTable &table, const QString &field, const QString &label, bool visible) {
  if (Field *f = table.findField(field)) {
    if (!label.isEmpty()) f->setDisplayLabel(label);
    f->setVisible(visible);
  }
}

// ---------------------------------------------------------------- fertiliser types

FertTipoLookup::FertTipoLookup(const QString &connectionName)
    : qTabella(QStringLiteral("qTabella"), nullptr, connectionName) {}

void FertTipoLookup::Carica() {
  qTabella.close();
  qTabella.setSql(FertTipoStatement(classificationId, treeKind));
  // The caption is touched only with a classification; without one it stays as it was, which on a
  // first load is the default text.
  if (classificationId > 0) {
    SqlQuery lookup(QStringLiteral("qLookup"), nullptr, qTabella.connectionName());
    lookup.setSqlText(
        QStringLiteral(
            "select DESCRIZIONE from FERT_CLASSIFICAZIONE where ID_FERT_CLASSIFICAZIONE = ") +
        QString::number(classificationId));
    lookup.open();
    // An id that finds no row passes an empty description on, so the load still goes through.
    caption = FertTipoCaption(
        lookup.isEmpty() ? QString()
                         : lookup.recordValue(0, QStringLiteral("DESCRIZIONE")).toString());
  }
  qTabella.open();
  SetLookupField(qTabella, QStringLiteral("ID_FERT_TIPO"), QString(), false);
  SetLookupField(qTabella, QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"), true);
}

// ---------------------------------------------------------------- adversities

AvversitaLookup::AvversitaLookup(const QString &connectionName)
    : qTabella(QStringLiteral("qTabella"), nullptr, connectionName) {}

// Loads the list for the mode, and in archive mode may run itself a second time without the
// restriction. The field labels are set by whichever pass ends up with the shown result.
void AvversitaLookup::Carica() {
  qTabella.close();
  if (mode == Discipline) {
    qTabella.setSql(AvversitaDisciplineStatement(search, cropCode, treatmentType));
    qTabella.open();
  } else {
    // The restriction needs both a plant product and showAll off. With plantProductId 12 and
    // showAll false the first pass is restricted; with id 0 it never is.
    const bool restricted = !showAll && plantProductId > 0;
    qTabella.setSql(AvversitaArchiveStatement(search, plantProductId, restricted));
    qTabella.open();
    if (restricted && qTabella.isEmpty()) {
      // The plant product has no adversities of its own: the whole list.
      showAllOffered = false;
      // Setting showAll ends the recursion: the inner call computes restricted as false and cannot
      // come back here. It also stays set, so later loads of this object show the whole list until
      // the caller clears it.
      showAll = true;
      Carica();
      // The inner call has already labelled the fields of the new result.
      return;
    }
  }
  SetLookupField(qTabella, QStringLiteral("COD_AVVERSITA"), QStringLiteral("Codice"), false);
  SetLookupField(qTabella, QStringLiteral("NOME_ITA"), QStringLiteral("Avversità"), true);
  SetLookupField(qTabella, QStringLiteral("DECO_TIPO"), QStringLiteral("Tipo"), true);
  SetLookupField(qTabella, QStringLiteral("EPPO"), QString(), false);
}

QString AvversitaLookup::EppoAddress() const {
  const Field *eppo = qTabella.findField(QStringLiteral("EPPO"));
  // The tests run in this order because the later ones need the field and a current row; a result
  // without an EPPO column simply gives no address.
  if (!eppo || qTabella.currentRecord() < 0 || IsBlank(eppo->asString())) return QString();
  return EppoTaxonAddress(eppo->asString());
}

// ---------------------------------------------------------------- fertilisers

FertilizzantiLookup::FertilizzantiLookup(const QString &connectionName)
    : qTabella(QStringLiteral("qTabella"), nullptr, connectionName) {}

void FertilizzantiLookup::Carica() {
  qTabella.close();
  qTabella.setSql(FertilizzantiStatement());
  qTabella.open();
  SetLookupField(qTabella, QStringLiteral("NOME_COMM"), QStringLiteral("Nome Commerciale"), true);
  SetLookupField(qTabella, QStringLiteral("NUM_REG"), QStringLiteral("Num. Reg."), true);
}

// ---------------------------------------------------------------- label doses

DosiLookup::DosiLookup(const QString &connectionName)
    : qTabella(QStringLiteral("qTabella"), nullptr, connectionName),
      connectionName_(connectionName) {
  qTabella.setSql(DosiBaseStatement());
  // Captured by value in the calculations below, since they run long after the constructor has
  // returned. A null field reads as an empty text.
  auto text = [](const MemTable &t, int row, const char *field) {
    return t.rowValue(row, QString::fromLatin1(field)).toString();
  };
  qTabella.addCalculatedField(QStringLiteral("NomeCommercialeD"), FieldType::String,
                              [text](const MemTable &t, int row) -> QVariant {
                                return DecodeText(text(t, row, "NOME_COMMERCIALE"));
                              });
  qTabella.addCalculatedField(QStringLiteral("DecoImp"), FieldType::String,
                              [text](const MemTable &t, int row) -> QVariant {
                                return UseTypeName(text(t, row, "TIPO_IMP"));
                              });
  qTabella.addCalculatedField(
      QStringLiteral("Composizione"), FieldType::String, [this, text](const MemTable &t, int row) {
        // One composition query per product of the list, not per dose.
        const QString code = text(t, row, "COD_PRODOTTO");
        // The cache is keyed by product code: for 30 doses of 4 products, CompositionText runs 4
        // times and the other rows find their text here. The calculation holds this, so it depends
        // on the object staying in place while qTabella is in use.
        auto it = compositions_.find(code);
        if (it == compositions_.end())
          it = compositions_.insert(code, CompositionText(code, connectionName_));
        return QVariant(it.value());
      });
  qTabella.addCalculatedField(QStringLiteral("Impiego"), FieldType::String,
                              [this](const MemTable &t, int row) -> QVariant {
                                const QVariant id = t.rowValue(row, QStringLiteral("ID_PV"));
                                // A row without a plant product shows null, while an id missing
                                // from cropNames_ gives an empty text.
                                if (id.isNull()) return QVariant();
                                return cropNames_.value(id.toLongLong());
                              });
  qTabella.fieldByName(QStringLiteral("Impiego"))
      ->setDisplayLabel(QStringLiteral("Impiego in etichetta"));
}

// Reads the four parameters at the moment of the call, so changing one later has no effect until
// the next load. Both caches are put in order before the query opens, because the calculated
// fields read from them.
void DosiLookup::LoadDosi() {
  qTabella.close();
  // The flag, not the size of the hash, tells whether the names were read, so an empty result is
  // not queried again. The names are kept for the life of the object; a changed crop name shows
  // only in a new one.
  if (!cropNamesLoaded_) {
    SqlQuery vegetali(QStringLiteral("qVegetali"), nullptr, connectionName_);
    vegetali.setSqlText(VegetaliStatement());
    vegetali.open();
    for (int r = 0; r < vegetali.recordCount(); ++r)
      cropNames_.insert(vegetali.recordValue(r, QStringLiteral("ID_PV")).toLongLong(),
                        vegetali.recordValue(r, QStringLiteral("NOME_COLTURA")).toString());
    cropNamesLoaded_ = true;
  }
  // Compositions last for one load only, so a reload picks up changed product data.
  compositions_.clear();
  qTabella.setSql(DosiStatement(productCode, plantProductId, adversityCode, referenceDate));
  qTabella.open();
}
