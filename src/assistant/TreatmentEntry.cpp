#include "assistant/TreatmentEntry.h"

#include "Common/VekError.h"

namespace {

// The boxes whose typed value must be above 0; the water volume may be 0.
bool aboveZero(const QString &boxCaption) {
  return boxCaption == SurfaceBoxCaption() || boxCaption == DoseBoxCaption();
}

}  // namespace

double EntryBoxValue(const QString &text, const QString &boxCaption) {
  const std::optional<double> value = UserNumberOfBox(text, boxCaption);
  if (!value) return 0;
  if (*value < 0)
    throw VekError(QStringLiteral("Il valore \"%1\" inserito in \"%2\" non può essere negativo.")
                       .arg(text.trimmed(), boxCaption));
  if (*value == 0 && aboveZero(boxCaption))
    throw VekError(QStringLiteral("Il valore \"%1\" inserito in \"%2\" deve essere maggiore di "
                                  "zero.")
                       .arg(text.trimmed(), boxCaption));
  return *value;
}

NumberEntry EntryBoxEntry(const QString &text, const QString &boxCaption) {
  NumberEntry entry = QuantityEntry(text, boxCaption);
  if (!entry.refusal.isEmpty() || entry.shown.isEmpty()) return entry;
  try {
    EntryBoxValue(text, boxCaption);
  } catch (const VekError &error) {
    return {text, error.message()};
  }
  return entry;
}
