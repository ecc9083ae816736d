// The builder's check that the archive's facts agree, on small archives:
// a dose's use detail and its crop, a product's holder and the companies
// page, a fertiliser's name and its declared grade. Each fault is named with
// its table and key; sound rows are not named.
#include <gtest/gtest.h>

#include <QFile>
#include <array>

#include "Common/VekError.h"
#include "ConsistencyChecks.h"
#include "SqliteDb.h"
#include "support/TestSupport.h"

namespace {

// A tree (1 fruit > 2 grapes > 3 wine grapes, 4 table grapes; 1 > 5
// apples), the detail "Uva da vino" (6) belonging to wine grapes, a listed
// and an unlisted company.
const QStringList kBase = {
    "insert into PRODOTTI_VEGETALI (ID_PV, LIVELLO, ID_PADRE, NOME_COLTURA) values "
    "(1, 1, null, 'Frutta'), (2, 3, 1, 'Vite'), (3, 4, 2, 'Vite da vino'), "
    "(4, 4, 2, 'Vite da tavola'), (5, 4, 1, 'Melo')",
    "insert into DETTAGLIO_IMPIEGHI values (1, 'Colture in pieno campo'), (6, 'Uva da vino')",
    "insert into temp.DETTAGLIO_COLTURE values (6, 3)",
    "insert into AZIENDE (COD_AZIENDA, RAGIONE_SOCIALE, FLAG_DIST, FLAG_TREG) values "
    "('1001', 'Elencata', 1, 1), ('1007', 'Solo titolare', 0, 1)",
    "insert into FERT_TIT (ID_FERT_TIT, DESCRIZIONE) values (1, 'N totale'), "
    "(6, 'P2O5 totale'), (7, 'P2O5 solubile'), (8, 'K2O')"};

QString checkWith(const QStringList &statements) {
  QFile schema(vektest::sourceDir() + QStringLiteral("/db/schema.sql"));
  EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
  SqliteDb db(QStringLiteral(":memory:"));
  db.exec(QString::fromUtf8(schema.readAll()));
  LoadCropDetails(db, QStringLiteral("/nonexistent"));  // the empty temporary table
  for (const QString &statement : kBase + statements) db.exec(statement);
  try {
    CheckArchiveConsistency(db);
  } catch (const VekError &e) {
    return e.message();
  }
  return QString();
}

QString dose(int id, int pv, int detail) {
  return QStringLiteral(
             "insert into DOSI (ID_DOSE, COD_PRODOTTO, ID_PV, TIPO_IMP, "
             "ID_DETTAGLIO_IMP) values (%1, 'P', %2, 'C', %3)")
      .arg(id)
      .arg(pv)
      .arg(detail);
}

}  // namespace

TEST(ConsistencyChecks, SoundRowsPass) {
  EXPECT_EQ(checkWith({// the detail on its crop, on the group above it, a general detail
                       dose(1, 3, 6), dose(2, 2, 6), dose(3, 5, 1),
                       "insert into PRODOTTI (COD_PRODOTTO, TITOLARE_REGISTRAZIONE) values "
                       "('P1', '1001'), ('P2', null)",
                       "insert into FERT_PROD (ID_FERT_PROD, NOME_COMM) values (1, 'Hydro "
                       "20-20-20'), (2, 'PK 0-20-30'), (3, 'Nitrocalcio 27')",
                       "insert into FERT_TIT_PER_PROD (ID_FERT_PROD, ID_FERT_TIT, VALORE) values "
                       "(1, 1, 20), (1, 6, 20), (1, 8, 20), (2, 7, 20), (2, 8, 30), (3, 1, 27)"}),
            QString());
}

TEST(ConsistencyChecks, EachContradictionIsNamedWithTableAndKey) {
  const struct {
    QStringList rows;
    const char *expected;
  } cases[] = {
      {{dose(7, 5, 6)},
       "DOSI (ID_DOSE = 7): il dettaglio d'impiego \"Uva da vino\" non appartiene alla coltura "
       "\"Melo\""},
      {{dose(8, 4, 6)},
       "DOSI (ID_DOSE = 8): il dettaglio d'impiego \"Uva da vino\" non appartiene alla coltura "
       "\"Vite da tavola\""},
      {{"insert into PRODOTTI (COD_PRODOTTO, TITOLARE_REGISTRAZIONE) values ('10011', '1007')"},
       "PRODOTTI (COD_PRODOTTO = 10011): il titolare 1007 (Solo titolare) non è tra le aziende "
       "elencate"},
      {{"insert into PRODOTTI (COD_PRODOTTO, TITOLARE_REGISTRAZIONE) values ('10012', '9999')"},
       "PRODOTTI (COD_PRODOTTO = 10012): il titolare 9999 () non è tra le aziende elencate"},
      {{"insert into FERT_PROD (ID_FERT_PROD, NOME_COMM) values (2, 'Hydro 20-20-20')",
        "insert into FERT_TIT_PER_PROD (ID_FERT_PROD, ID_FERT_TIT, VALORE) values (2, 1, 46)"},
       "FERT_PROD (ID_FERT_PROD = 2): \"Hydro 20-20-20\" dichiara N 46 invece di 20, P2O5 0 "
       "invece di 20, K2O 0 invece di 20"},
      {{"insert into FERT_PROD (ID_FERT_PROD, NOME_COMM) values (3, 'Fert-Plus 12.12.17')",
        "insert into FERT_TIT_PER_PROD (ID_FERT_PROD, ID_FERT_TIT, VALORE) values (3, 1, 12), "
        "(3, 6, 12), (3, 8, 17.5)"},
       "FERT_PROD (ID_FERT_PROD = 3): \"Fert-Plus 12.12.17\" dichiara K2O 17,5 invece di 17"},
  };
  for (const auto &c : cases) {
    const QString message = checkWith(c.rows);
    EXPECT_TRUE(message.startsWith("Dati dell'archivio in contraddizione:\n"))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << c.expected << "\n"
                                                                 << message.toStdString();
  }
}

TEST(ConsistencyChecks, AGradeIsThreeNumbersJoinedByOneMark) {
  const struct {
    const char *name;
    bool stated;
    int n, p, k;
  } cases[] = {{"Hydro 20-20-20", true, 20, 20, 20},
               {"Fert-Plus 12.12.17", true, 12, 12, 17},
               {"Concime dell'Orto 10-5-15", true, 10, 5, 15},
               {"PK 0-20-30 granulare", true, 0, 20, 30},
               {"Mix 12-12.17", false, 0, 0, 0},
               {"Nitrocalcio 27", false, 0, 0, 0},
               {"Micro-Mix Zn", false, 0, 0, 0},
               {"Lotto 2026-12-18-1", false, 0, 0, 0},
               {"Orto 100-20-20", false, 0, 0, 0}};
  for (const auto &c : cases) {
    int n = 0, p = 0, k = 0;
    EXPECT_EQ(StatedGrade(QString::fromUtf8(c.name), n, p, k), c.stated) << c.name;
    if (c.stated)
      EXPECT_EQ((std::array<int, 3>{n, p, k}), (std::array<int, 3>{c.n, c.p, c.k})) << c.name;
  }
}
