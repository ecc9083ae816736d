#pragma once
// Which fields the treatment assistant shows: 19 flags under [ASSISTENTE],
// listed by the options inspector under "Campi da visualizzare".
#include <QString>
#include <array>

struct AssistantField {
  QString key;      // settings key, e.g. "FlDataTratt"
  QString caption;  // inspector caption
  bool defaultValue;
};

constexpr int kAssistantFieldCount = 19;
using AssistantFlags = std::array<bool, kAssistantFieldCount>;

// The fields in inspector order.
const std::array<AssistantField, kAssistantFieldCount> &AssistantFieldList();
inline QString AssistantFieldsCategory() {
  return QStringLiteral("Campi da visualizzare");
}

// The defaults, and the flags read from / written to [ASSISTENTE] of the
// settings file through an object of their own on the same file. Writing
// returns false when the file cannot be written.
AssistantFlags DefaultAssistantFlags();
AssistantFlags ReadAssistantFlags(const QString &settingsPath);
bool WriteAssistantFlags(const QString &settingsPath, const AssistantFlags &flags);
