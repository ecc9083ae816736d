// What the substance page hands to the product page.
#include <gtest/gtest.h>

#include "substances/SubstanceHandOffs.h"

TEST(SubstanceHandOffs, TheProductsOfASubstanceCarryTheSubstanceFilter) {
  SubstanceFilterState filter;
  filter.cbTipologiaPa = {QStringLiteral("0003"), QStringLiteral("Fungicida")};
  filter.cbGruppiChimiciPa = {QStringLiteral("G01"), QStringLiteral("Inorganici")};
  filter.cbFiltroProdVegePa = true;
  filter.TvPa = {true, 107, QStringLiteral("Melo"), 4};
  filter.gg1_Pa = QStringLiteral("3");
  filter.gg2_Pa = QStringLiteral("21");
  filter.cbPaBio = true;
  const ProductsOfSubstance handOff = ProductsOfSubstanceHandOff(
      ProductsOfSubstance::Mix::InMixture, QStringLiteral("SA0001"), filter);
  EXPECT_EQ(handOff.mix, ProductsOfSubstance::Mix::InMixture);
  EXPECT_EQ(handOff.substanceCode, QStringLiteral("SA0001"));
  EXPECT_EQ(handOff.type.key, QStringLiteral("0003"));
  EXPECT_EQ(handOff.chemicalGroup.key, QStringLiteral("G01"));
  EXPECT_TRUE(handOff.useTree);
  EXPECT_EQ(handOff.treeNodeId, 107);
  EXPECT_EQ(handOff.fromDays, QStringLiteral("3"));
  EXPECT_EQ(handOff.toDays, QStringLiteral("21"));
  EXPECT_TRUE(handOff.organic);
}
