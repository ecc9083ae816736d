#include "assistant/TreatmentEntry.h"

#include "Common/NumberText.h"
#include "Common/VekError.h"

double EntryBoxValue(const QString &text, const QString &boxCaption) {
  const double value = UserNumberOfBox(text, boxCaption).value_or(0);
  if (value < 0)
    throw VekError(QStringLiteral("Il valore \"%1\" inserito in \"%2\" non può essere negativo.")
                       .arg(text.trimmed(), boxCaption));
  return value;
}
