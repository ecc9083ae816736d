#pragma once
// A small archive on the embedded engine for the product tests: the archive
// schema, the database functions, the dialect adapter for every query, and
//   plant products  1 Frutta > 2 Pomacee > {3 Melo, 4 Pero}
//   substances      RAME (MoA M01), ZOLFO (M02), DIFENO (3); MoA X9 has none
//   P1 RAME                reg. 00123; uses Pomacee (30 d) and Melo (10 d);
//                          dose on Melo against TICCH
//   P2 RAME + ZOLFO        use Melo; dose on Melo against OIDIO
//   P3 RAME+ZOLFO+DIFENO   use Pero
//   P4 DIFENO, revoked     use Melo
//   adversity COMPL has the member TICCH
// Product and substance names are stored encoded with the test alphabet.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "Common/SqlQuery.h"
#include "Common/TextCodec.h"
#include "support/SchemaArchive.h"

namespace productfixture {

inline QString testAlphabet() {
  return vektest::ShuffledCodecAlphabet(11);
}

inline const char *const kRows[] = {
    "insert into PRODOTTI_VEGETALI (ID_PV, LIVELLO, ID_PADRE, NOME_COLTURA, A_COLTURA) values "
    "(1, 1, null, 'Frutta', 1), (2, 3, 1, 'Pomacee', 1), (3, 4, 2, 'Melo', 1), "
    "(4, 4, 2, 'Pero', 1)",
    "insert into MOA (COD_MOA, CODICE) values ('1', 'M01'), ('2', 'M02'), ('3', '3'), "
    "('9', 'X9')",
    "insert into MOA_PER_PRINC_ATT values ('RAME', '1'), ('ZOLFO', '2'), ('DIFENO', '3')",
    "insert into COMPOSIZIONE (COD_PR, COD_PA) values ('P1', 'RAME'), ('P2', 'RAME'), "
    "('P2', 'ZOLFO'), ('P3', 'RAME'), ('P3', 'ZOLFO'), ('P3', 'DIFENO'), ('P4', 'DIFENO')",
    "insert into TIPI_PER_PR values ('P1', 'F'), ('P2', 'F'), ('P3', 'F'), ('P4', 'F')",
    "insert into IMPIEGHI_PR (COD_PRODOTTO, ID_PV, TIPO_IMP, COD_TIPO, CARENZA) values "
    "('P1', 2, 'C', 'F', 30), ('P1', 3, 'C', 'F', 10), ('P2', 3, 'C', 'F', 20), "
    "('P3', 4, 'C', 'F', 7), ('P4', 3, 'C', 'F', 3)",
    "insert into AVVERSITA (COD_AVVERSITA, NOME_ITA) values ('TICCH', 'Ticchiolatura'), "
    "('OIDIO', 'Oidio'), ('COMPL', 'Complesso')",
    "insert into AVVERSITA_PER_AVVERSITA values ('COMPL', 'TICCH')",
    "insert into DOSI (COD_PRODOTTO, ID_PV, TIPO_IMP, COD_AVVERSITA, DOSE_MIN) values "
    "('P1', 3, 'C', 'TICCH', 1.5), ('P2', 3, 'C', 'OIDIO', 2)",
};

// Opens the archive on a new in-memory connection and installs the
// dialect adapter; the connection's name is returned.
inline QString OpenArchive() {
  SetCodecAlphabet(testAlphabet());
  const QString name = vektest::OpenSchemaArchive(QStringLiteral("productarchive"));
  QSqlQuery q(QSqlDatabase::database(name));
  for (const char *sql : kRows)
    EXPECT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
  const struct {
    const char *code, *name, *reg, *pa1, *pa2, *pa3;
    int revoked;
  } products[] = {{"P1", "Cuprorame", "00123", "RAME", nullptr, nullptr, 0},
                  {"P2", "Rame e zolfo", "00200", "RAME", "ZOLFO", nullptr, 0},
                  {"P3", "Trio", "00300", "RAME", "ZOLFO", "DIFENO", 0},
                  {"P4", "Difeno", "00400", "DIFENO", nullptr, nullptr, 1}};
  for (const auto &p : products) {
    q.prepare(
        QStringLiteral("insert into PRODOTTI (COD_PRODOTTO, NOME_COMMERCIALE, NUM_REG, PA1, "
                       "PA2, PA3, REVOCATO) values (?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariant &v :
         {QVariant(p.code), QVariant(EncodeText(QString::fromUtf8(p.name))), QVariant(p.reg),
          p.pa1 ? QVariant(p.pa1) : QVariant(), p.pa2 ? QVariant(p.pa2) : QVariant(),
          p.pa3 ? QVariant(p.pa3) : QVariant(), QVariant(p.revoked)})
      q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  const char *const substances[][2] = {
      {"RAME", "Rame"}, {"ZOLFO", "Zolfo"}, {"DIFENO", "Difenoconazolo"}};
  for (const auto &s : substances) {
    q.prepare(QStringLiteral("insert into PRINCIPI_ATTIVI (CODICE, DECODIFICA) values (?, ?)"));
    q.addBindValue(QString::fromLatin1(s[0]));
    q.addBindValue(EncodeText(QString::fromLatin1(s[1])));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  return name;
}

inline void CloseArchive(const QString &name) {
  vektest::CloseSchemaArchive(name);
}

}  // namespace productfixture
