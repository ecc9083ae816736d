/*
 * Turns composition rows into one bracketed OR condition and a parallel list of names, one line
 * per substance in row order.
 */
#include "products/ProductHandOffs.h"

#include "Common/VEKUtils.h"

SubstancesOfProduct SubstancesOfProductHandOff(const MemTable &composition) {
  SubstancesOfProduct handOff;
  const auto value = [&composition](int record, const char *field) {
    return composition.recordValue(record, QLatin1String(field)).toString();
  };
  // A closed table counts as zero rows, so the bracket is still opened and closed around a
  // complete comparison.
  const int rows = composition.isOpen() ? composition.recordCount() : 0;
  handOff.conditionLines << QStringLiteral("( pa.CODICE = ") +
                                QuotedStr(rows > 0 ? value(0, "COD_PA") : QString());
  handOff.descriptionLines << (rows > 0 ? value(0, "SostanzaAttiva") : QString());
  // Row 0 has already opened the bracket without an "or"; a single row skips this loop.
  for (int record = 1; record < rows; ++record) {
    handOff.conditionLines << QStringLiteral("or pa.CODICE = ") +
                                  QuotedStr(value(record, "COD_PA"));
    handOff.descriptionLines << QStringLiteral(" / ") + value(record, "SostanzaAttiva");
  }
  handOff.conditionLines << QStringLiteral(")");
  return handOff;
}
