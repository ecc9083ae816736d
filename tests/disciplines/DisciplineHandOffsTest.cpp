// What a rule hands to the product and substance pages.
#include <gtest/gtest.h>

#include "disciplines/DisciplineHandOffs.h"
#include "disciplines/DisciplineListRules.h"

namespace {

// A rule list with one row: crop 42 in the greenhouse, an adversity.
void fillRuleList(MemTable &t, const QString &use) {
  for (const char *name : {"IMPIEGO", "COD_AVVERSITA", "Avversita", "DECO_ITA"})
    t.addField(QLatin1String(name), FieldType::String, 20);
  t.addField(QStringLiteral("ID_PV"), FieldType::Integer);
  t.addField(QStringLiteral("SERRA"), FieldType::Boolean);
  t.open();
  t.appendRow({use, QStringLiteral("AV0001"), QStringLiteral("Ticchiolatura"),
               QStringLiteral("Melo"), 42, true});
  t.first();
}

DisciplineRowSubstances substances(const QString &a, const QString &b = {}) {
  DisciplineRowSubstances row;
  row.codes[0] = a;
  row.codes[1] = b;
  row.names[0] = QStringLiteral("Uno");
  row.names[1] = QStringLiteral("Due");
  row.present = true;
  return row;
}

}  // namespace

TEST(DisciplineHandOffs, TheTypesOfTheSubstancesDecideCropAndAdversity) {
  struct Case {
    const char *name;
    QString use;
    QString typeOfSecond;  // the type the second substance has
    bool crop, adversity;
  } cases[] = {
      {"plain", QStringLiteral("C"), QString(), true, true},
      {"coadjuvant", QStringLiteral("C"), kCoadjuvantType, false, false},
      {"growth regulator", QStringLiteral("C"), kGrowthRegulatorType, true, false},
      {"use T keeps the crop out", QStringLiteral("T"), QString(), false, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    MemTable list;
    fillRuleList(list, c.use);
    const ProductsOfDiscipline h = ProductsOfDisciplineHandOff(
        substances(QStringLiteral("SA1"), QStringLiteral("SA2")), list,
        [&c](const QString &substance, const QString &type) {
          return substance == QLatin1String("SA2") && type == c.typeOfSecond;
        });
    EXPECT_EQ(h.substanceCodes,
              (QStringList{QStringLiteral("SA1"), QStringLiteral("SA2"), QString()}));
    EXPECT_EQ(h.setCrop, c.crop);
    EXPECT_EQ(h.plantProductId, c.crop ? 42 : 0);
    EXPECT_EQ(h.greenhouse, c.crop);
    EXPECT_EQ(h.setAdversity, c.adversity);
    EXPECT_EQ(h.adversityCode, c.adversity ? QStringLiteral("AV0001") : QString());
  }
}

TEST(DisciplineHandOffs, TheSubstancesOfARuleAsAPendingCondition) {
  const SubstancesOfProduct h =
      SubstancesOfDisciplineHandOff(substances(QStringLiteral("SA'1"), QStringLiteral("SA2")));
  EXPECT_EQ(h.conditionLines,
            (QStringList{QStringLiteral("( pa.CODICE = 'SA''1'"),
                         QStringLiteral("or pa.CODICE = 'SA2'"), QStringLiteral(")")}));
  EXPECT_EQ(h.descriptionLines, QStringList{QStringLiteral("Uno / Due")});
  EXPECT_EQ(h.shown, SubstancesOfProduct::Shown::List);
  MemTable list;
  fillRuleList(list, QStringLiteral("C"));
  const LimitsOfSubstanceOnCrop limits = LimitsOfDisciplineHandOff(QStringLiteral("SA1"), list);
  EXPECT_EQ(limits.plantProductId, 42);
  EXPECT_EQ(limits.plantProductName, QStringLiteral("Melo"));
}
