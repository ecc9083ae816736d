#pragma once
// What the discipline page hands to the other pages: the products and the
// substances of a rule, and the limits of one of its substances on its
// crop. The substance codes come from the current row of the page shown
// (the list, a count list or a comparison table); the crop and adversity
// from the current row of the rule list kDisc.
#include <functional>

#include "Common/MemTable.h"
#include "data/PageHandOff.h"
#include "disciplines/DisciplinePageData.h"

// HaTipologia: whether the substance has the type.
using HasTypeFunction = std::function<bool(const QString &substance, const QString &type)>;

// A coadjuvant ("0013") among the substances sets neither crop nor
// adversity; else a growth regulator ("0003") sets the crop only; else
// both. The crop only for a rule whose IMPIEGO is not "T", the adversity
// only when the rule has one.
ProductsOfDiscipline ProductsOfDisciplineHandOff(const DisciplineRowSubstances &row,
                                                 const MemTable &kDisc,
                                                 const HasTypeFunction &hasType);

// The pending substance condition "( pa.CODICE = ..." "or pa.CODICE = ..."
// ")" and its description: the names joined with " / ", from the same row
// as the codes.
SubstancesOfProduct SubstancesOfDisciplineHandOff(const DisciplineRowSubstances &row);

// The substance on the plant product of the current rule row.
LimitsOfSubstanceOnCrop LimitsOfDisciplineHandOff(const QString &substanceCode,
                                                  const MemTable &kDisc);
