#include "app/AssistantFields.h"

#include "Common/IniFile.h"

namespace {
const QString kAssistente = QStringLiteral("ASSISTENTE");
}

const std::array<AssistantField, kAssistantFieldCount> &AssistantFieldList() {
  static const std::array<AssistantField, kAssistantFieldCount> fields = {{
      {"FlDataTratt", "Data trattamento", true},
      {"FlAppezzamenti", "Appezzamenti", true},
      {"FlSupTot", "Superficie tot (ha)", true},
      {"FlNRegProd", "N Registro prodotto", true},
      {"FlProdotto", "Prodotto fitosanitario", true},
      {"FlComposizione", "Composizione", true},
      {"FlColtura", "Coltura", true},
      {"FlStadioColt", "Stadio coltura", true},
      {"FlAvversita", "Avversità", true},
      {"FlGiustInt", "Giustificativo intervento", true},
      {"FlQtaTot", "Quantità tot", true},
      {"FlDose", "Dose utilizzata ad ha", true},
      {"FlVolAcqua", "Vol. Acqua ad ettaro (l/ha)", true},
      {"FlNote", "Note", true},
      {"FlIS", "IS", true},
      {"FlDataRacc", "Prima data utile di raccolta", true},
      {"FlVarieta", "Varietà", true},
      {"FlVincoli", "Vincoli", true},
      {"FlTipoAgr", "Tipo di Agricoltura", false},
  }};
  return fields;
}

AssistantFlags DefaultAssistantFlags() {
  AssistantFlags flags{};
  for (int i = 0; i < kAssistantFieldCount; ++i) flags[i] = AssistantFieldList()[i].defaultValue;
  return flags;
}

AssistantFlags ReadAssistantFlags(const QString &settingsPath) {
  const IniFile settings(settingsPath);
  AssistantFlags flags{};
  for (int i = 0; i < kAssistantFieldCount; ++i) {
    const AssistantField &f = AssistantFieldList()[i];
    flags[i] = settings.boolValue(kAssistente, f.key, f.defaultValue);
  }
  return flags;
}

bool WriteAssistantFlags(const QString &settingsPath, const AssistantFlags &flags) {
  IniFile settings(settingsPath);
  for (int i = 0; i < kAssistantFieldCount; ++i)
    settings.setBoolValue(kAssistente, AssistantFieldList()[i].key, flags[i]);
  return settings.save();
}
