/*
 * Packs the wish of the caller with the current substance code; a closed or empty list still
 * yields a hand-off.
 */
#include "mrl/LimitHandOffs.h"

SubstanceOfLimit SubstanceOfLimitHandOff(SubstanceOfLimit::Then then, const MemTable &qLmr) {
  SubstanceOfLimit handOff;
  handOff.then = then;
  const int record = qLmr.currentRecord();
  if (qLmr.isOpen() && record >= 0)
    handOff.substanceCode = qLmr.recordValue(record, QStringLiteral("CODICE_PA")).toString();
  return handOff;
}
