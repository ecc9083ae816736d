#include "disciplines/DisciplineHandOffs.h"

#include "Common/VEKUtils.h"
#include "disciplines/DisciplineListRules.h"

namespace {

QVariant current(const MemTable &kDisc, const char *field) {
  const int record = kDisc.currentRecord();
  if (!kDisc.isOpen() || record < 0) return QVariant();
  return kDisc.recordValue(record, QLatin1String(field));
}

}  // namespace

ProductsOfDiscipline ProductsOfDisciplineHandOff(const DisciplineRowSubstances &row,
                                                 const MemTable &kDisc,
                                                 const HasTypeFunction &hasType) {
  ProductsOfDiscipline handOff;
  bool coadjuvant = false, regulator = false;
  for (const QString &code : row.codes) {
    handOff.substanceCodes << (IsBlank(code) ? QString() : code);
    if (IsBlank(code)) continue;
    coadjuvant = coadjuvant || hasType(code, kCoadjuvantType);
    regulator = regulator || hasType(code, kGrowthRegulatorType);
  }
  const bool crop = !coadjuvant;
  const bool adversity = !coadjuvant && !regulator;
  if (crop && current(kDisc, "IMPIEGO").toString().trimmed() != QLatin1String("T")) {
    handOff.setCrop = true;
    handOff.plantProductId = current(kDisc, "ID_PV").toInt();
    handOff.greenhouse = VarToBoolZ(current(kDisc, "SERRA"));
  }
  const QString adversityCode = current(kDisc, "COD_AVVERSITA").toString();
  if (adversity && !IsBlank(adversityCode)) {
    handOff.setAdversity = true;
    handOff.adversityCode = adversityCode;
    handOff.adversityName = current(kDisc, "Avversita").toString();
  }
  return handOff;
}

SubstancesOfProduct SubstancesOfDisciplineHandOff(const DisciplineRowSubstances &row) {
  SubstancesOfProduct handOff;
  handOff.conditionLines << QStringLiteral("( pa.CODICE = ") + QuotedStr(row.codes[0]);
  QString description = row.names[0];
  for (int i = 1; i < 3; ++i) {
    if (IsBlank(row.codes[i])) continue;
    handOff.conditionLines << QStringLiteral("or pa.CODICE = ") + QuotedStr(row.codes[i]);
    description += QStringLiteral(" / ") + row.names[i];
  }
  handOff.conditionLines << QStringLiteral(")");
  handOff.descriptionLines << description;
  handOff.shown = SubstancesOfProduct::Shown::List;
  return handOff;
}

LimitsOfSubstanceOnCrop LimitsOfDisciplineHandOff(const QString &substanceCode,
                                                  const MemTable &kDisc) {
  return {substanceCode, current(kDisc, "ID_PV").toInt(), current(kDisc, "DECO_ITA").toString()};
}
