#pragma once
// A small archive on the embedded engine for the MRL tests: the archive
// schema, the database functions, the dialect adapter for every query, and
//   plant products  1 Frutta > 2 Pomacee > {3 Melo, 4 Pero}; 5 Ortaggi (not
//                   listed on the MRL page, RICERCA 0)
//   ZOLFO           two modes of action (FRAC M02, IRAC UN); limits on Melo
//                   (0,05 at the limit of determination) and on Ortaggi;
//                   uses, in the order of their keys: a revoked soil use
//                   (T) on Melo (key 1), seed (O) on Pomacee (key 2, use
//                   expiry 31/03/2027), crop (C) on Melo (key 3, a
//                   different interval), crop again on Pomacee (key 6)
//   RAME            revoked; limit 0 on Pero with a future limit 0,1 from
//                   01/01/2025 and a previous 0,2* until 31/12/2024; no use
// Names are stored encoded with the test alphabet.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "support/SchemaArchive.h"

namespace limitfixture {

inline QString testAlphabet() {
  return vektest::ShuffledCodecAlphabet(23);
}

inline const char *const kRows[] = {
    "insert into PRODOTTI_VEGETALI (ID_PV, CODICE, LIVELLO, ID_PADRE, DECO_ITA, A_LMR, RICERCA) "
    "values (1, '0130000', 1, null, 'Frutta', 1, 1), (2, '0130900', 3, 1, 'Pomacee', 1, 1), "
    "(3, '0130010', 4, 2, 'Melo', 1, 1), (4, '0130020', 4, 2, 'Pero', 1, 1), "
    "(5, '0200000', 1, null, 'Ortaggi', 1, 0)",
    "insert into GRUPPI_MOA (COD_GRUPPO_MOA, DESCRIZIONE) values ('G1', 'Zolfo inorganico'), "
    "('G2', 'Sconosciuto')",
    "insert into MOA (COD_MOA, CODICE, COD_GRUPPO_MOA) values ('1', 'FRAC M02', 'G1'), "
    "('2', 'IRAC UN', 'G2')",
    "insert into MOA_PER_PRINC_ATT values ('ZOLFO', '1'), ('ZOLFO', '2')",
    "insert into TIPOLOGIE (COD_TIPO, DECODIFICA) values ('0003', 'Fungicida'), "
    "('0001', 'Acaricida')",
    "insert into TIPI_PER_PA values ('ZOLFO', '0003'), ('ZOLFO', '0001'), ('RAME', '0003')",
    "insert into NORMATIVA_LMR (ID_NORM_LMR, DESCRIZIONE, NOMEFILE) values "
    "(1, 'Reg. (UE) 2025/1', 'https://eur-lex.europa.eu/eli/reg/2025/1/oj'), "
    "(2, 'Reg. (UE) 2024/9', ''), (3, 'PLAN/2025/7', 'https://example.org/plan.pdf')",
    "insert into LMR (CODICE_PA, ID_PV, CODICE_PV, LMR, DET_ANA, ID_NORM_LMR) values "
    "('ZOLFO', 3, '0130010', 0.05, 1, 1), ('ZOLFO', 5, '0200000', 1, 0, 1)",
    "insert into LMR (CODICE_PA, ID_PV, CODICE_PV, LMR, DET_ANA, LMR_FUTURO, LOD_FUTURO, "
    "DATA_FUTURO, ID_NORM_LMR_FUTURO, LMR_PREC, LOD_PREC, DATA_PREC, ID_NORM_LMR_PREC) values "
    "('RAME', 4, '0130020', 0, 0, 0.1, 0, '2025-01-01', 3, 0.2, 1, '2024-12-31', 2)",
    "insert into IMPIEGHI_PA (ID_IMPIEGO_PA, CODICE_PA, ID_PV, TIPO_IMP, IMPIEGO, REVOCATO, "
    "CARENZA_DIVERSA, SCADENZA_IMP) values "
    "(6, 'ZOLFO', 2, 'C', 1, 0, 0, null), (3, 'ZOLFO', 3, 'C', 1, 0, 1, null), "
    "(2, 'ZOLFO', 2, 'O', 1, 0, 0, '2027-03-31'), (1, 'ZOLFO', 3, 'T', 1, 1, 0, null)",
};

// Opens the archive on a new in-memory connection and installs the
// dialect adapter; the connection's name is returned.
inline QString OpenArchive() {
  SetCodecAlphabet(testAlphabet());
  const QString name = vektest::OpenSchemaArchive(QStringLiteral("limitarchive"));
  QSqlQuery q(QSqlDatabase::database(name));
  for (const char *sql : kRows)
    EXPECT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
  const struct {
    const char *code, *name;
    int revoked;
  } substances[] = {{"ZOLFO", "Zolfo", 0}, {"RAME", "Rame ossicloruro", 1}};
  for (const auto &s : substances) {
    q.prepare(
        QStringLiteral("insert into PRINCIPI_ATTIVI (CODICE, DECODIFICA, REVOCATO, SC_LMR) "
                       "values (?, ?, ?, ?)"));
    q.addBindValue(QString::fromLatin1(s.code));
    q.addBindValue(EncodeText(QString::fromLatin1(s.name)));
    q.addBindValue(s.revoked);
    q.addBindValue(QStringLiteral("Nota di ") + QLatin1String(s.name));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  return name;
}

inline void CloseArchive(const QString &name) {
  vektest::CloseSchemaArchive(name);
}

}  // namespace limitfixture
