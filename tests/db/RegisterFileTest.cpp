// Reading the public register file: its text, columns, rows and contents,
// and what a bad file or a bad row gives.
#include <gtest/gtest.h>

#include <cmath>

#include "Common/VekError.h"
#include "RegisterFile.h"
#include "support/TestSupport.h"

namespace {

const QByteArray kHeader =
    "num_registrazione;denominazione_prodotto;ragione_sociale;descrizione_formulazione;"
    "attivita;sostanze_attive;contenuto_per_100g_di_prodotto;stato_amministrativo;"
    "data_scadenza_autorizzazione;PFnPO;PFnPE\r\n";

RegisterFile parse(const QByteArray &rows) {
  return RegisterFile::parse(kHeader + rows, QStringLiteral("/dati/PROD_FTS_6_20261125.csv"));
}

QString errorOf(const QByteArray &bytes) {
  try {
    RegisterFile::parse(bytes, QStringLiteral("/dati/PROD_FTS_6_20261125.csv"));
  } catch (const VekError &e) {
    return e.message();
  }
  return QString();
}

}  // namespace

TEST(RegisterContent, UnitsTurnIntoThePercentageWhereTheyCan) {
  const struct {
    const char *text;
    double percent, gramsPerLitre;
    bool unconverted;
  } cases[] = {
      {"57.3 g", 57.3, -1, false},
      {"40.2 %", 40.2, -1, false},
      {"822.0 g/kg", 82.2, -1, false},
      {"9.3 mg", 0.0093, -1, false},
      {"230.0 mg/Kg", 0.023, -1, false},
      {"2,5 g", 2.5, -1, false},
      {"9.5 g/l", -1, 9.5, true},
      {"1000000 UFC/g", -1, -1, true},
      {"-", -1, -1, false},
      {"", -1, -1, false},
  };
  for (const auto &c : cases) {
    bool ok = false;
    QString problem;
    const RegisterComponent r = ParseRegisterContent(QString::fromUtf8(c.text), &ok, &problem);
    EXPECT_TRUE(ok) << c.text;
    EXPECT_NEAR(r.percent, c.percent, 1e-9) << c.text;
    EXPECT_NEAR(r.gramsPerLitre, c.gramsPerLitre, 1e-9) << c.text;
    EXPECT_EQ(r.unconverted, c.unconverted) << c.text;
  }
  for (const char *bad : {"g 5", "circa 5 g", "120 g"}) {
    bool ok = true;
    QString problem;
    ParseRegisterContent(QString::fromUtf8(bad), &ok, &problem);
    EXPECT_FALSE(ok) << bad;
    EXPECT_FALSE(problem.isEmpty()) << bad;
  }
}

TEST(RegisterText, DoubleEncodedNamesRepairedOnlyWhenTheResultIsClean) {
  const struct {
    const char *in, *out;
  } cases[] = {
      {"UPL HOLDINGS CO\u00C3\u0096PERATIEF U.A.", "UPL HOLDINGS CO\u00D6PERATIEF U.A."},
      {"RADICAL MASS\u00C3\u201C PLUS", "RADICAL MASS\u00D3 PLUS"},  // Windows-1252 way
      {"RADICAL MASS\u00D3 PLUS", "RADICAL MASS\u00D3 PLUS"},        // already right
      {"OMNERA\u00AE LQM\u00AE", "OMNERA\u00AE LQM\u00AE"},          // not UTF-8 bytes
      {"SAPULI'", "SAPULI'"},
      {"A\u00C2\u0085B", "A\u00C2\u0085B"},            // would give a control character
      {"\u00C3\u0096 \u4E2D", "\u00C3\u0096 \u4E2D"},  // a character beyond one byte
  };
  for (const auto &c : cases)
    EXPECT_EQ(RepairDoubleEncoding(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(RegisterText, Utf8WithOrWithoutMarkElseWindows1252) {
  EXPECT_EQ(DecodeRegisterBytes("\xEF\xBB\xBFMASS\xC3\x93"), QString::fromUtf8("MASS\u00D3"));
  EXPECT_EQ(DecodeRegisterBytes("MASS\xC3\x93"), QString::fromUtf8("MASS\u00D3"));
  EXPECT_EQ(DecodeRegisterBytes("MASS\xD3 \x80"), QString::fromUtf8("MASS\u00D3 \u20AC"));
}

TEST(RegisterFileName, TheDateOfTheRegisterComesFromTheName) {
  EXPECT_EQ(RegisterDateFromName(QStringLiteral("/x/PROD_FTS_6_20261125.csv")),
            QDate(2026, 11, 25));
  EXPECT_FALSE(RegisterDateFromName(QStringLiteral("PROD_FTS_6_20260231.csv")).isValid());
  EXPECT_FALSE(RegisterDateFromName(QStringLiteral("PROD_FTS_6_sample.csv")).isValid());
}

TEST(RegisterFile, ColumnsByNameInAnyOrderAndQuotedFields) {
  const QByteArray text =
      "altro;PFnPE;PFnPO;data_scadenza_autorizzazione;stato_amministrativo;"
      "contenuto_per_100g_di_prodotto;sostanze_attive;attivita;descrizione_formulazione;"
      "ragione_sociale;denominazione_prodotto;num_registrazione\n"
      "x;NO;SI;-;Autorizzato;25.0 g|29.0 g;MCPA|2,4-D;INSETTICIDA-ACARICIDA;POLVERE;"
      "\"AGRO; \"\"UNO\"\"\nS.R.L.\";AIRONE PIU';012737\n"
      "\n"
      "y;SI;NO;15/03/2026;Revocato;-;-;FUNGICIDA;;DITTA;ZETA;14\n";
  const RegisterFile file = RegisterFile::parse(text, QStringLiteral("PROD_FTS_6_20261125.csv"));
  ASSERT_EQ(file.rows.size(), 2u);
  EXPECT_TRUE(file.skipped.empty());
  const RegisterRow &a = file.rows[0];
  EXPECT_EQ(a.line, 2);
  EXPECT_EQ(a.number, QStringLiteral("012737"));
  EXPECT_EQ(a.numberValue, 12737);
  EXPECT_EQ(a.name, QStringLiteral("AIRONE PIU'"));
  EXPECT_EQ(a.holder, QStringLiteral("AGRO; \"UNO\"\nS.R.L."));
  EXPECT_EQ(a.categories, (QStringList{"INSETTICIDA", "ACARICIDA"}));
  ASSERT_EQ(a.components.size(), 2u);
  EXPECT_EQ(a.components[1].substance, QStringLiteral("2,4-D"));
  EXPECT_DOUBLE_EQ(a.components[1].percent, 29.0);
  EXPECT_TRUE(a.nonProfessionalIndoor);
  EXPECT_FALSE(a.nonProfessionalOutdoor);
  EXPECT_EQ(a.state, RegisterState::Authorised);
  const RegisterRow &b = file.rows[1];
  EXPECT_EQ(b.line, 5);  // after the line break inside the quoted field and a blank line
  EXPECT_EQ(b.state, RegisterState::Revoked);
  EXPECT_EQ(b.stateDate, QDate(2026, 3, 15));
  EXPECT_TRUE(b.components.empty());
}

TEST(RegisterFile, ABadRowIsSkippedWithItsLineAndColumn) {
  const struct {
    const char *row, *reason;
  } cases[] = {
      {"12A;N;D;F;FUNGICIDA;ZOLFO;80 g;Autorizzato;-;NO;NO",
       "colonna 1 (num_registrazione): numero di registrazione non valido \"12A\""},
      {"12;N;D;F;FUNGICIDA;ZOLFO;80 g;Revocato;31/02/2026;NO;NO",
       "colonna 9 (data_scadenza_autorizzazione): data non valida \"31/02/2026\""},
      {"12;N;D;F;FUNGICIDA;ZOLFO;ottanta g;Autorizzato;-;NO;NO",
       "colonna 7 (contenuto_per_100g_di_prodotto): quantità non numerica \"ottanta g\""},
      {"12;N;D;F;FUNGICIDA;ZOLFO|RAME;80 g;Autorizzato;-;NO;NO",
       "colonna 7 (contenuto_per_100g_di_prodotto): 1 contenuti per 2 sostanze"},
      {"12;N;D;F;FUNGICIDA;ZOLFO|RAME;80 g|30 g;Autorizzato;-;NO;NO",
       "colonna 7 (contenuto_per_100g_di_prodotto): composizione oltre il 100% (110.00)"},
      {"12;N;D;F;FUNGICIDA;ZOLFO;80 g;Autorizzato;-;FORSE;NO",
       "colonna 10 (PFnPO): atteso SI o NO, trovato \"FORSE\""},
      {"12;N;D;F;FUNGICIDA;ZOLFO;80 g", "7 campi invece di 11"},
  };
  for (const auto &c : cases) {
    const RegisterFile file = parse(
        QByteArray("1;BUONO;D;F;FUNGICIDA;ZOLFO;80 g;Autorizzato;-;NO;NO\r\n") + c.row + "\r\n");
    ASSERT_EQ(file.rows.size(), 1u) << c.row;
    ASSERT_EQ(file.skipped.size(), 1u) << c.row;
    EXPECT_EQ(file.skipped[0].line, 3) << c.row;
    EXPECT_EQ(file.skipped[0].reason, QString::fromUtf8(c.reason));
  }
}

TEST(RegisterFile, AFileWithoutItsColumnsOrWithAnOpenQuoteIsRefused) {
  EXPECT_EQ(errorOf("num_registrazione;denominazione_prodotto\r\n1;A\r\n"),
            QStringLiteral("PROD_FTS_6_20261125.csv, riga 1: mancano le colonne ragione_sociale, "
                           "descrizione_formulazione, attivita, sostanze_attive, "
                           "contenuto_per_100g_di_prodotto, stato_amministrativo, "
                           "data_scadenza_autorizzazione, PFnPO, PFnPE"));
  EXPECT_EQ(errorOf(kHeader + "1;A;D;F;FUNGICIDA;ZOLFO;80 g;Autorizzato;-;NO;NO\r\n"
                              "2;\"B;D;F\r\n"),
            QStringLiteral("PROD_FTS_6_20261125.csv, riga 3: virgolette non chiuse"));
  EXPECT_EQ(
      errorOf(QByteArray()),
      QStringLiteral("PROD_FTS_6_20261125.csv, riga 1: il file è vuoto, manca l'intestazione"));
  EXPECT_THROW(RegisterFile::read(QStringLiteral("/nessuna/cartella/PROD_FTS_6_20261125.csv")),
               VekError);
}

TEST(RegisterFile, TheSampleOfTheRegisterReadsWhole) {
  const RegisterFile file = RegisterFile::read(
      vektest::sourceDir() + QStringLiteral("/tests/db/data/PROD_FTS_6_20261125.csv"));
  EXPECT_EQ(file.rows.size(), 60u);
  EXPECT_TRUE(file.skipped.empty());
  EXPECT_EQ(file.date, QDate(2026, 11, 25));
  EXPECT_TRUE(file.dateFromName);
  bool softHyphen = false;
  for (const RegisterRow &row : file.rows) {
    if (row.number == QLatin1String("017911")) EXPECT_EQ(row.name, QStringLiteral("HEADLINE"));
    if (row.name.contains(QChar(0x00AD))) softHyphen = true;
    if (row.number == QLatin1String("000013"))
      EXPECT_EQ(row.holder, QString::fromUtf8("UPL HOLDINGS CO\u00D6PERATIEF U.A."));
  }
  EXPECT_FALSE(softHyphen);
}
