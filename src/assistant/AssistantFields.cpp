#include "assistant/AssistantFields.h"

const std::array<AssistantField, kAssistantFieldCount> &AssistantFieldList() {
  static const std::array<AssistantField, kAssistantFieldCount> fields = {{
      {"FlDataTratt", "Data trattamento", true, {"DATA_TRATT"}},
      {"FlAppezzamenti", "Appezzamenti", true, {"APPEZZAMENTI"}},
      {"FlSupTot", "Superficie tot (ha)", true, {"SUPERFICIE_HA"}},
      {"FlNRegProd", "N Registro prodotto", true, {"NUM_REG"}},
      {"FlProdotto", "Prodotto fitosanitario", true, {"NOME_COMMERCIALE"}},
      {"FlComposizione", "Composizione", true, {"COMPOSIZIONE"}},
      {"FlColtura", "Coltura", true, {"COLTURA"}},
      {"FlStadioColt", "Stadio coltura", true, {"STADIO_COLTURA"}},
      {"FlAvversita", "Avversità", true, {"AVVERSITA"}},
      {"FlGiustInt", "Giustificativo intervento", true, {"GIUST_INT"}},
      {"FlQtaTot", "Quantità tot", true, {"QUANTITA_TOT"}},
      {"FlDose", "Dose utilizzata ad ha", true, {"DOSE_HA", "UM_DOSE"}},
      {"FlVolAcqua", "Vol. Acqua ad ettaro (l/ha)", true, {"VOLUME_ACQUA_HA"}},
      {"FlNote", "Note", true, {"NOTE"}},
      {"FlIS", "IS", true, {"IS"}},
      {"FlDataRacc", "Prima data utile di raccolta", true, {"DATA_PRIMA_RACC"}},
      {"FlVarieta", "Varietà", true, {"VARIETA"}},
      {"FlVincoli", "Vincoli", true, {"VINCOLI"}},
      {"FlTipoAgr", "Tipo di Agricoltura", false, {"TIPO_AGR"}},
  }};
  return fields;
}

AssistantFlags DefaultAssistantFlags() {
  AssistantFlags flags{};
  for (int i = 0; i < kAssistantFieldCount; ++i) flags[i] = AssistantFieldList()[i].defaultValue;
  return flags;
}

AssistantFlags ReadAssistantFlags(const IniFile &settings) {
  AssistantFlags flags{};
  for (int i = 0; i < kAssistantFieldCount; ++i) {
    const AssistantField &f = AssistantFieldList()[i];
    flags[i] = settings.boolValue(AssistantSection(), f.key, f.defaultValue);
  }
  return flags;
}

bool WriteAssistantFlags(IniFile &settings, const AssistantFlags &flags) {
  for (int i = 0; i < kAssistantFieldCount; ++i)
    settings.setBoolValue(AssistantSection(), AssistantFieldList()[i].key, flags[i]);
  return settings.save();
}

bool AssistantColumnShown(const AssistantFlags &flags, const QString &field) {
  for (int i = 0; i < kAssistantFieldCount; ++i)
    if (AssistantFieldList()[i].columns.contains(field, Qt::CaseInsensitive)) return flags[i];
  return true;
}
