// The register's substance names meet the archive's by ISO name or name,
// without regard to case, accents or a bracketed part.
#include <gtest/gtest.h>

#include "RegisterMatching.h"

TEST(RegisterMatching, SubstanceNamesOfTheRegisterFindTheArchiveOnes) {
  NameIndex index;
  index.add(QStringLiteral("sulphur"), QStringLiteral("SA0013"));
  index.add(QStringLiteral("Zolfo"), QStringLiteral("SA0013"));
  index.add(QStringLiteral("paraffin oil"), QStringLiteral("SA0042"));
  index.add(QStringLiteral("(E,E)-8,10-dodecadien-1-ol"), QStringLiteral("SA0043"));
  index.add(QStringLiteral("Olio essenziale di arancio dolce"), QStringLiteral("SA0099"));
  index.add(QStringLiteral("Piretrine"), QStringLiteral("SA0028"));
  index.add(QStringLiteral("Fosfato ferrico (ortofosfato)"), QStringLiteral("SA0060"));
  const struct {
    const char *name, *code;
  } cases[] = {
      {"SULPHUR (ZOLFO)", "SA0013"},
      {"Sulphur", "SA0013"},
      {"ZOLFO", "SA0013"},
      {"PARAFFIN OIL/(CAS 64742-46-7)", "SA0042"},
      {"(E,E)-8,10-DODECADIEN-1-OL", "SA0043"},
      {"(Z)-8,10-DODECADIEN-1-OL", ""},  // a leading bracket belongs to the name
      {"ORANGE OIL (OLIO ESSENZIALE DI ARANCIO DOLCE)", "SA0099"},
      {"PIRÈTRINE", "SA0028"},
      {"FOSFATO  FERRICO", "SA0060"},
      {"COPPER SULFATE", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(index.find(QString::fromUtf8(c.name)), QString::fromLatin1(c.code)) << c.name;
}

TEST(RegisterMatching, TheIsoNameIsTheNameWithoutItsBracketedParts) {
  EXPECT_EQ(IsoNameOf(QStringLiteral("SULPHUR (ZOLFO)")), QStringLiteral("SULPHUR"));
  EXPECT_EQ(IsoNameOf(QStringLiteral("PARAFFIN OIL/(CAS 64742-46-7)")),
            QStringLiteral("PARAFFIN OIL"));
  EXPECT_EQ(IsoNameOf(QStringLiteral("(Z)-7-TETRADECENAL")), QStringLiteral("(Z)-7-TETRADECENAL"));
}
