/*
 * Declares the fields of the product list and the dose list and attaches the functions that fill
 * their calculated columns. ProductListCalc adds the persistent fields first, then the calculated
 * ones, whose functions refer back to its detail source, its context or the object itself. Names,
 * compositions and MoA codes come from the shared detail source, pictograms and H phrases from
 * callbacks, and the mixture text also depends on a choice cached for one load. Because the
 * functions point into the object, its destructor detaches them.
 */
#include "products/ProductListFields.h"

#include "Common/DisplayTexts.h"
#include "Common/FieldSpecs.h"
#include "Common/VEKUtils.h"
#include "data/UseColumnFields.h"
#include "products/ProductDetails.h"

namespace {

// A negative field index gives an empty string without reading the row, so a caller can pass on
// the result of a field lookup unchecked.
QString text(const MemTable &t, int row, int field) {
  return field < 0 ? QString() : t.rowValue(row, field).toString();
}

// The decoded commercial name (decoded once per stored text).
Field::CalcFunction decodedName(ProductDetailSource &details) {
  // The function keeps a reference, so the source must live as long as the function stays
  // attached. A null name stays null and is not decoded; an empty one that is not null is.
  return [&details](const MemTable &t, int row) -> QVariant {
    const QVariant stored = t.rowValue(row, QStringLiteral("NOME_COMMERCIALE"));
    return stored.isNull() ? QVariant() : QVariant(details.decoded(stored.toString()));
  };
}

QVariant productCodeOf(const MemTable &t, int row) {
  return t.rowValue(row, QStringLiteral("COD_PRODOTTO"));
}

}  // namespace

// Empty slots are kept as empty strings, so the entry at index n belongs to slot n + 1. A count of
// 3 gives PA1, PA2 and PA3; a count above 6 stops at six entries, the size of names, and zero or
// less gives an empty list.
QStringList SubstanceSlots(const MemTable &table, int row, int count) {
  static const QString names[] = {QStringLiteral("PA1"), QStringLiteral("PA2"),
                                  QStringLiteral("PA3"), QStringLiteral("PA4"),
                                  QStringLiteral("PA5"), QStringLiteral("PA6")};
  QStringList codes;
  for (int n = 0; n < count && n < 6; ++n) codes << text(table, row, table.fieldIndex(names[n]));
  return codes;
}

// The members are initialised before the body runs, so details_ and context_ exist when the
// definitions below capture them. The connections have this object as their context, so Qt drops
// them when it is destroyed.
ProductListCalc::ProductListCalc(MemTable &qPr, MemTable &qPrDosi, const QString &connectionName,
                                 ProductListContext context, QObject *parent)
    : QObject(parent),
      qPr_(&qPr),
      qPrDosi_(&qPrDosi),
      details_(connectionName),
      context_(std::move(context)) {
  defineListFields(qPr);
  defineDoseFields(qPrDosi);
  // A closing list starts a new load, which reads the mixture choice again.
  // The details stay: the archive does not change while it is open, and a
  // product read for one list is not read again for the next.
  connect(&qPr, &MemTable::stateChanged, this, [this, &qPr] {
    // Only the flag is cleared; the old choice stays in mixture_ until mixture() replaces it. A
    // state change that leaves the table open keeps the choice, so it cannot change between the
    // rows of one load.
    if (!qPr.isOpen()) mixtureRead_ = false;
  });
  // The rows' calculated fields are computed when first read: the choice
  // they use is the one of the load.
  connect(&qPr, &MemTable::rowsLoaded, this, [this] { mixture(); });
}

// The functions capture this object or its members, so a row computed after its destruction would
// read freed memory. An empty function on each field prevents that. A table deleted earlier has
// become null in its QPointer and is skipped.
ProductListCalc::~ProductListCalc() {
  // Every calculated field of both tables is this object's.
  for (MemTable *table : {qPr_.data(), qPrDosi_.data()})
    if (table)
      for (int i = 0; i < table->fieldCount(); ++i) table->field(i)->setCalcFunction({});
}

// Asks the callback on the first call after a load was closed and returns the cached choice
// afterwards. Without a callback the default applies, with grouped false, so Miscela stays empty.
// The result refers to the member, whose content changes with a later load.
const MixtureChoice &ProductListCalc::mixture() {
  if (!mixtureRead_) {
    mixture_ = context_.mixture ? context_.mixture() : MixtureChoice();
    // Set only after the callback has returned: if it throws, the flag stays false and the next
    // call asks again.
    mixtureRead_ = true;
  }
  return mixture_;
}

void ProductListCalc::defineListFields(MemTable &qPr) {
  ProductDetailSource &details = details_;
  using T = FieldType;
  // Each entry gives name, type, text length, header and, for the percentages, a number format;
  // the length is 0 for types other than String. Grid columns and calculated fields look these
  // names up as text, so a renamed field must be changed there too.
  AddFields(qPr, {
                     {"COD_PRODOTTO", T::String, 8, ""},
                     {"NOME_COMMERCIALE", T::String, 50, ""},
                     {"BIO", T::Boolean, 0, "Bio"},
                     {"Tipologia", T::String, 255, ""},
                     {"CARENZA", T::Integer, 0, "I.S. c/s"},
                     {"CARENZA_P", T::Integer, 0, "I.S. s"},
                     {"NUM_REG", T::String, 5, ""},
                     {"Formulaz", T::String, 2, "Form."},
                     {"REVOCATO", T::Boolean, 0, "Revocato"},
                     {"Uso", T::Integer, 0, "Uso in Italia"},
                     {"SCADENZA_UTILIZZO", T::Date, 0, "Scadenza utilizzo"},
                     {"REVOCA_AUTORIZZAZIONE", T::Date, 0, "Revoca autorizzazioni"},
                     {"SCADENZA_COMMERCIO", T::Date, 0, "Scadenza commercio"},
                     {"DataReg", T::Date, 0, "Data Reg."},
                     {"IN_VENDITA", T::Boolean, 0, ""},
                     {"SA1", T::String, 10, "Raggruppa per Sostanza attiva"},
                     {"SA2", T::String, 10, "Sostanza attiva 2"},
                     {"SA3", T::String, 10, "Sostanza attiva 3"},
                     {"SA4", T::String, 10, "Sostanza attiva 4"},
                     {"SA5", T::String, 10, "Sostanza attiva 5"},
                     {"SA6", T::String, 10, "Sostanza attiva 6"},
                     {"P_SA1", T::Float, 0, "% s.a. 1", "#,0.00"},
                     {"P_SA2", T::Float, 0, "% s.a. 2", "#,0.00"},
                     {"P_SA3", T::Float, 0, "% s.a. 3", "#,0.00"},
                     {"P_SA4", T::Float, 0, "% s.a. 4", "#,0.00"},
                     {"P_SA5", T::Float, 0, "% s.a. 5", "#,0.00"},
                     {"P_SA6", T::Float, 0, "% s.a. 6", "#,0.00"},
                     {"SCORTE", T::Boolean, 0, ""},
                     {"SCADENZA_AUT_STR", T::Date, 0, "Scadenza aut. str."},
                     {"TitolareRegistrazione", T::String, 50, "Titolare registrazione"},
                     {"INDICAZIONI_PERICOLO", T::String, 255, "IndP "},
                     {"DISTRIBUTORI", T::String, 255, "Distributori"},
                     {"COD_AVVERTENZA_CLP", T::String, 1, "Avvertenza"},
                     {"COD_AVVERSITA", T::String, 10, ""},
                     {"NOME_ITA", T::String, 100, ""},
                     {"NOME_SCI", T::String, 100, ""},
                     {"PA1", T::String, 10, ""},
                     {"PA2", T::String, 10, ""},
                     {"PA3", T::String, 10, ""},
                     {"PA4", T::String, 10, ""},
                     {"PA5", T::String, 10, ""},
                     {"PA6", T::String, 10, ""},
                     {"PPO", T::Boolean, 0, "PFnPO"},
                     {"USO_NON_PROF", T::Boolean, 0, "PFnPE"},
                 });
  AddUseColumnFields(qPr);

  // The functions keep the address of the member, not a copy of the callbacks. It stays valid
  // because a QObject cannot be copied or moved.
  const ProductListContext *ctx = &context_;
  AddCalculatedText(qPr, QStringLiteral("NomeCommercialeD"), 50, QStringLiteral("Prodotto"),
                    decodedName(details));
  // Captures the object and not a choice, because the choice can differ between loads. An
  // ungrouped list returns before any partner lookup is made.
  AddCalculatedText(qPr, QStringLiteral("Miscela"), 255, QString(),
                    [this](const MemTable &t, int row) -> QVariant {
                      const MixtureChoice &choice = mixture();
                      if (!choice.grouped) return QString();
                      return details_.mixtureText(productCodeOf(t, row).toString(),
                                                  choice.firstSubstanceKey,
                                                  choice.firstSubstanceText);
                    });
  AddCalculatedText(qPr, QStringLiteral("Composizione"), 100, QStringLiteral("Composizione"),
                    [&details](const MemTable &t, int row) -> QVariant {
                      return details.compositionText(productCodeOf(t, row).toString());
                    });
  AddCalculatedText(qPr, QStringLiteral("Pittogrammi"), 50, QStringLiteral("Pittogrammi"),
                    [ctx](const MemTable &t, int row) -> QVariant {
                      // The callback is optional: calling an empty std::function would throw
                      // std::bad_function_call, so without one the text is empty. The H phrases
                      // below follow the same rule.
                      return ctx->pictograms ? ctx->pictograms(productCodeOf(t, row).toString())
                                             : QString();
                    });
  AddCalculatedText(qPr, QStringLiteral("FrasiH"), 100, QStringLiteral("Frasi H"),
                    [ctx](const MemTable &t, int row) -> QVariant {
                      return ctx->hPhrases ? ctx->hPhrases(productCodeOf(t, row).toString())
                                           : QString();
                    });
  AddUseTypeNameField(qPr);
  AddCalculatedText(qPr, QStringLiteral("CodMoa"), 200, QStringLiteral("Codice MoA"),
                    [&details](const MemTable &t, int row) -> QVariant {
                      return details.moaCodes(SubstanceSlots(t, row, 6));
                    });
}

// Uses the same details_ as the product list, so what was read for a product in one list serves
// the other. None of the functions written here needs the mixture choice or the context callbacks.
void ProductListCalc::defineDoseFields(MemTable &qPrDosi) {
  ProductDetailSource &details = details_;
  using T = FieldType;
  // COD_PRODOTTO, NOME_COMMERCIALE and PA1 to PA3 must be named as in the product list, because
  // productCodeOf, decodedName and SubstanceSlots find them by name in whichever table they are
  // given.
  AddFields(qPrDosi, {
                         {"ID_DOSE", T::Integer, 0, ""},
                         {"COD_PRODOTTO", T::String, 8, ""},
                         {"ID_PV", T::Integer, 0, ""},
                         {"TIPO_IMP", T::String, 1, ""},
                         {"COD_AVVERSITA", T::String, 10, ""},
                         {"NOME_COMMERCIALE", T::String, 50, ""},
                         {"BIO", T::Boolean, 0, "Bio"},
                         {"DOSE_MIN", T::Float, 0, "Dose inf"},
                         {"DOSE_MAX", T::Float, 0, "Dose sup"},
                         {"DECO_UM_DOSE", T::String, 50, "Unità Dose"},
                         {"DOSE_MIN_2", T::Float, 0, "Dose 2 inf"},
                         {"DOSE_MAX_2", T::Float, 0, "Dose 2 sup"},
                         {"DECO_UM_DOSE_2", T::String, 50, "Unità Dose 2"},
                         {"ACQUA_HA_MIN", T::Float, 0, "Acqua l/ha inf"},
                         {"ACQUA_HA_MAX", T::Float, 0, "Acqua l/ha sup"},
                         {"QTA_MAX", T::Float, 0, "Q.tà max"},
                         {"DECO_UM_QTA_MAX", T::String, 50, "Unità Q.tà max"},
                         {"NUM_MAX_INT", T::Integer, 0, "N. max coltura"},
                         {"RIF_MAX_TRATT", T::String, 1, "Rif. N. max coltura"},
                         {"NUM_MAX_INT2", T::Integer, 0, "N. max 2"},
                         {"RIF_MAX_TRATT2", T::String, 1, "Rif. n. max 2"},
                         {"NUM_MAX_INT_AVV", T::Integer, 0, "N. max altro"},
                         {"INTERV_TRATT", T::Integer, 0, "Intervallo gg. inf"},
                         {"INTERV_TRATT_MAX", T::Integer, 0, "Intervallo gg. sup"},
                         {"DECO_SITO", T::String, 100, "Sito"},
                         {"DECO_METODO_DIST", T::String, 100, "Metodo tratt."},
                         {"DECO_STADIO_AVV", T::String, 100, "Stadio avversità"},
                         {"DECO_STADIO_COLT", T::String, 100, "Stadio coltura"},
                         {"EPOCA_INTERVENTO", T::String, 200, "Epoca intervento"},
                         {"NOTE", T::String, 200, "Note"},
                         {"DECORRENZA", T::Date, 0, "Decorrenza Dosi"},
                         {"SCADENZA_DOSI", T::Date, 0, "Scadenza Dosi"},
                         {"MS", T::Boolean, 0, "MS/AC"},
                         {"NOME_SCI", T::String, 100, "Nome Avversità in etichetta "},
                         {"NOME_ITA", T::String, 100, ""},
                         {"DECO_DETTAGLIO_IMP", T::String, 100, "Dettaglio Impiego"},
                         {"Formulaz", T::String, 2, "Form."},
                         {"PA1", T::String, 10, ""},
                         {"PA2", T::String, 10, ""},
                         {"PA3", T::String, 10, ""},
                         {"NUM_REG", T::String, 5, ""},
                         {"CARENZA", T::Integer, 0, "I.S."},
                         {"CARENZA_P", T::Integer, 0, ""},
                         {"EX_IS", T::String, 100, ""},
                         {"DISTRIBUTORI", T::String, 255, "Distributori"},
                     });

  AddCalculatedText(qPrDosi, QStringLiteral("NomeCommercialeD"), 50, QStringLiteral("Prodotto"),
                    decodedName(details));
  AddUseTypeNameField(qPrDosi);
  AddCalculatedText(qPrDosi, QStringLiteral("Composizione"), 100, QStringLiteral("Composizione"),
                    [&details](const MemTable &t, int row) -> QVariant {
                      return details.compositionText(productCodeOf(t, row).toString());
                    });
  AddCalculatedText(qPrDosi, QStringLiteral("CodMoa"), 200, QStringLiteral("Codice MoA"),
                    [&details](const MemTable &t, int row) -> QVariant {
                      // Three slots, because this table declares no PA4 to PA6; a higher count
                      // would ask for fields it does not define.
                      return details.moaCodes(SubstanceSlots(t, row, 3));
                    });
  AddCalculatedText(qPrDosi, QStringLiteral("Impiego"), 100, QStringLiteral("Impiego in etichetta"),
                    [&details](const MemTable &t, int row) -> QVariant {
                      // Passes the variant itself, so a null ID_PV reaches the lookup as null and
                      // not as the number 0 or an empty text.
                      return details.cropName(t.rowValue(row, QStringLiteral("ID_PV")));
                    });
}
