#pragma once
// Which fields the treatment assistant shows and exports: 19 flags under
// [ASSISTENTE] of the settings file, listed by the options inspector
// InsOptAss under "Campi da visualizzare", each showing one or two columns
// of the plan grid.
#include <QString>
#include <QStringList>
#include <array>

#include "Common/IniFile.h"

struct AssistantField {
  QString key;          // settings key, e.g. "FlDataTratt"
  QString caption;      // inspector caption
  bool defaultValue;    //
  QStringList columns;  // plan fields whose columns it shows
};

constexpr int kAssistantFieldCount = 19;
using AssistantFlags = std::array<bool, kAssistantFieldCount>;

// The fields in inspector order.
const std::array<AssistantField, kAssistantFieldCount> &AssistantFieldList();
inline QString AssistantFieldsCategory() {
  return QStringLiteral("Campi da visualizzare");
}
inline QString AssistantSection() {
  return QStringLiteral("ASSISTENTE");
}

// The defaults, and the flags read from / written to [ASSISTENTE] of the
// settings file. They go through the client's one settings object, which
// also writes the file when the window closes, so the flags saved here are
// not lost by that later write. Writing returns false when the file cannot
// be written.
AssistantFlags DefaultAssistantFlags();
AssistantFlags ReadAssistantFlags(const IniFile &settings);
bool WriteAssistantFlags(IniFile &settings, const AssistantFlags &flags);

// Whether the flags show the column of a plan field; true for a field no
// flag names (never the case for the plan's visible columns).
bool AssistantColumnShown(const AssistantFlags &flags, const QString &field);
