// The builder's check of the numeric facts, on small archives with one
// fault each: the error names the table, the key, the column and the rule.
#include <gtest/gtest.h>

#include <QFile>

#include "Common/VekError.h"
#include "SqliteDb.h"
#include "ValueChecks.h"
#include "support/TestSupport.h"

namespace {

// The message of CheckValueRanges on an archive of the schema with the rows
// given; empty when the check passes.
QString checkWith(const QStringList &statements) {
  QFile schema(vektest::sourceDir() + QStringLiteral("/db/schema.sql"));
  EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
  SqliteDb db(QStringLiteral(":memory:"));
  db.exec(QString::fromUtf8(schema.readAll()));
  for (const QString &statement : statements) db.exec(statement);
  try {
    CheckValueRanges(db);
  } catch (const VekError &e) {
    return e.message();
  }
  return QString();
}

TEST(ValueChecks, SoundValuesPass) {
  EXPECT_EQ(checkWith({"insert into COMPOSIZIONE (COD_PR, COD_PA, COD_TIPO_COMP, PERCENTUALE, "
                       "GRAMMI_LITRO) values ('10023', 'SA0068', null, 100, null)",
                       "insert into COMPOSIZIONE (COD_PR, COD_PA, COD_TIPO_COMP, PERCENTUALE, "
                       "GRAMMI_LITRO) values ('10024', 'SA0001', null, 40.2, 250), "
                       "('10024', 'SA0002', null, 59.8, 372)",
                       "insert into DOSI (ID_DOSE, COD_PRODOTTO, ID_PV, TIPO_IMP, DOSE_MIN, "
                       "DOSE_MAX, INTERV_TRATT, INTERV_TRATT_MAX) values (1, '10023', 1, 'C', 2, "
                       "2, 7, 10)",
                       "insert into IMPIEGHI_PR (COD_PRODOTTO, ID_PV, TIPO_IMP, CARENZA, "
                       "CARENZA_P) values ('10023', 1, 'C', 0, 999)"}),
            QString());
}

TEST(ValueChecks, EachFaultIsNamedWithTableKeyAndRule) {
  const struct {
    const char *insert;
    const char *expected;
  } cases[] = {
      {"insert into COMPOSIZIONE (COD_PR, COD_PA, COD_TIPO_COMP, PERCENTUALE, GRAMMI_LITRO) values "
       "('10023', 'SA0068', null, 105.5, null)",
       "COMPOSIZIONE (COD_PR = 10023, COD_PA = SA0068): PERCENTUALE = 105,5, ammesso da 0 a 100"},
      {"insert into COMPOSIZIONE (COD_PR, COD_PA, COD_TIPO_COMP, PERCENTUALE, GRAMMI_LITRO) values "
       "('10030', 'SA0001', null, 60, null), ('10030', "
       "'SA0002', null, 45.5, null)",
       "COMPOSIZIONE (COD_PR = 10030): PERCENTUALE in tutto = 105,5, ammesso fino a 100"},
      {"insert into PRODOTTI (COD_PRODOTTO, P_SA2) values ('10023', -0.5)",
       "PRODOTTI (COD_PRODOTTO = 10023): P_SA2 = -0,5, ammesso da 0 a 100"},
      {"insert into DOSI (ID_DOSE, COD_PRODOTTO, ID_PV, TIPO_IMP, DOSE_MAX) values (7, '1', 1, "
       "'C', -2)",
       "DOSI (ID_DOSE = 7): DOSE_MAX = -2, non può essere negativo"},
      {"insert into DOSI (ID_DOSE, COD_PRODOTTO, ID_PV, TIPO_IMP, DOSE_MIN, DOSE_MAX) values (8, "
       "'1', 1, 'C', 3, 2.5)",
       "DOSI (ID_DOSE = 8): DOSE_MIN = 3 supera DOSE_MAX = 2,5"},
      {"insert into IMPIEGHI_PR (ID_IMPIEGO_PR, COD_PRODOTTO, ID_PV, TIPO_IMP, CARENZA) values "
       "(4, '1', 1, 'C', -7)",
       "IMPIEGHI_PR (ID_IMPIEGO_PR = 4): CARENZA = -7, non può essere negativo"},
      {"insert into LMR (CODICE_PA, ID_PV, LMR) values ('SA0001', 12, -0.01)",
       "LMR (CODICE_PA = SA0001, ID_PV = 12): LMR = -0,01, non può essere negativo"},
      {"insert into DISC_DOSE_MAX (ID, COD_REGIONE, PERC_SA) values (3, '03', '30,4')",
       "DISC_DOSE_MAX (ID = 3): PERC_SA = \"30,4\" non è un numero"},
  };
  for (const auto &c : cases) {
    const QString message = checkWith({QString::fromUtf8(c.insert)});
    EXPECT_TRUE(message.startsWith("Valori non ammessi nell'archivio:\n")) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << c.expected << "\n"
                                                                 << message.toStdString();
  }
}

}  // namespace
