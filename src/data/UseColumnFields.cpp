/*
 * Adds the columns that describe a use to an in-memory list: the stored fields in one call, and
 * separately a calculated text that names the use type.
 */
#include "data/UseColumnFields.h"

#include "Common/DisplayTexts.h"
#include "Common/FieldSpecs.h"

void AddUseColumnFields(MemTable &list) {
  using T = FieldType;
  AddFields(list, {
                      {"NOME_COLTURA", T::String, 100, "Coltura"},
                      {"NOME_DERRATA", T::String, 100, "Derrata"},
                      {"NOME_CONCIA", T::String, 100, "Concia"},
                      {"NOME_ALTRO", T::String, 100, "Altro"},
                      {"TIPO_IMP", T::String, 1, ""},
                      {"CARENZA_DIVERSA", T::Boolean, 0, ""},
                      {"SCADENZA_IMP", T::Date, 0, "Scadenza coltura"},
                  });
}

void AddUseTypeNameField(MemTable &list) {
  AddCalculatedText(list, QStringLiteral("DecoImp"), 50, QStringLiteral("Tipo Impiego"),
                    [](const MemTable &t, int row) -> QVariant {
                      // TIPO_IMP is looked up by name in the row whenever the text is calculated,
                      // so the list must have that field, for instance through AddUseColumnFields.
                      return UseTypeName(t.rowValue(row, QStringLiteral("TIPO_IMP")).toString());
                    });
}
