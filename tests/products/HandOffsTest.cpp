// What the product page hands to the substance page.
#include <gtest/gtest.h>

#include "Common/MemTable.h"
#include "products/ProductHandOffs.h"

TEST(ProductHandOffs, TheSubstancesOfAProductBecomeOnePendingCondition) {
  MemTable composition;
  composition.addField(QStringLiteral("COD_PA"), FieldType::String);
  composition.addField(QStringLiteral("SostanzaAttiva"), FieldType::String);
  composition.open();
  composition.appendRow({QStringLiteral("A"), QStringLiteral("Rame")});
  composition.appendRow({QStringLiteral("B'X"), QStringLiteral("Zolfo")});
  composition.appendRow({QStringLiteral("C"), QStringLiteral("Ciprodinil - Ioduro")});
  const SubstancesOfProduct three = SubstancesOfProductHandOff(composition);
  EXPECT_EQ(three.conditionLines,
            (QStringList{"( pa.CODICE = 'A'", "or pa.CODICE = 'B''X'", "or pa.CODICE = 'C'", ")"}));
  EXPECT_EQ(three.descriptionLines, (QStringList{"Rame", " / Zolfo", " / Ciprodinil - Ioduro"}));

  // A product without composition: a condition on an empty code.
  composition.emptyTable();
  const SubstancesOfProduct none = SubstancesOfProductHandOff(composition);
  EXPECT_EQ(none.conditionLines, (QStringList{"( pa.CODICE = ''", ")"}));
  EXPECT_EQ(none.descriptionLines, QStringList{QString()});
}
