#include "substances/SubstanceHandOffs.h"

ProductsOfSubstance ProductsOfSubstanceHandOff(ProductsOfSubstance::Mix mix,
                                               const QString &substanceCode,
                                               const SubstanceFilterState &filter) {
  ProductsOfSubstance handOff;
  handOff.mix = mix;
  handOff.substanceCode = substanceCode;
  handOff.type = filter.cbTipologiaPa;
  handOff.chemicalGroup = filter.cbGruppiChimiciPa;
  handOff.useTree = filter.cbFiltroProdVegePa;
  handOff.treeNodeId = filter.TvPa.id;
  handOff.fromDays = filter.gg1_Pa;
  handOff.toDays = filter.gg2_Pa;
  handOff.organic = filter.cbPaBio;
  return handOff;
}
