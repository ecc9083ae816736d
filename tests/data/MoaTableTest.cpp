// The MoA table of a substance with two modes of action, on a small
// archive: substance S has FRAC 7 (COD_MOA 2) and FRAC 3 (COD_MOA 1); the
// substance list has a row for each.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "Common/TextCodec.h"
#include "data/MoaTable.h"
#include "support/SchemaArchive.h"

namespace {

class MoaTableOfTwoModes : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCodecAlphabet(vektest::ShuffledCodecAlphabet(7));
    connection_ = vektest::OpenSchemaArchive(QStringLiteral("moatable"));
    QSqlQuery q(QSqlDatabase::database(connection_));
    for (const char *sql :
         {"insert into MOA (COD_MOA, CODICE, MECCANISMO_AZIONE, RISCHIO_RESISTENZA) values "
          "('2', 'FRAC 7', 'Inibitori della succinato deidrogenasi', 'E'), "
          "('1', 'FRAC 3', 'Inibitori della demetilazione', 'D')",
          "insert into MOA_PER_PRINC_ATT values ('S', '2')",
          "insert into MOA_PER_PRINC_ATT values ('S', '1')"})
      EXPECT_TRUE(q.exec(QString::fromLatin1(sql))) << q.lastError().text().toStdString();
    q.prepare(QStringLiteral("insert into PRINCIPI_ATTIVI (CODICE, DECODIFICA) values ('S', ?)"));
    q.addBindValue(EncodeText(QStringLiteral("Fluxapiroxad")));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  void TearDown() override { vektest::CloseSchemaArchive(connection_); }

  QString connection_;
};

}  // namespace

TEST_F(MoaTableOfTwoModes, EachListRowShowsItsOwnModeOfAction) {
  const struct {
    const char *rowMoa, *code, *mechanism, *risk;
  } cases[] = {
      {"FRAC 3", "Codice: FRAC 3", "Meccanismo d'azione: Inibitori della demetilazione",
       "Rischio Resistenza: Medio"},
      {"FRAC 7", "Codice: FRAC 7", "Meccanismo d'azione: Inibitori della succinato deidrogenasi",
       "Rischio Resistenza: Medio-Alto"},
      // A row without a code of its own: the first by key (COD_MOA 1).
      {"", "Codice: FRAC 3", "Meccanismo d'azione: Inibitori della demetilazione",
       "Rischio Resistenza: Medio"},
  };
  for (const auto &c : cases) {
    const MoaTable table =
        BuildSubstanceMoaTable("S", c.rowMoa, QStringLiteral("Fluxapiroxad"), connection_);
    ASSERT_EQ(table.lines.size(), 6) << c.rowMoa;
    EXPECT_EQ(table.lines[0], "FLUXAPIROXAD");
    EXPECT_EQ(table.lines[2], c.code) << c.rowMoa;
    EXPECT_EQ(table.lines[3], c.mechanism) << c.rowMoa;
    EXPECT_EQ(table.lines[5], c.risk) << c.rowMoa;
    EXPECT_EQ(table.slotCount, 1);
  }
  // The product's table takes the first by key too.
  const MoaTable product = BuildMoaTable({"S"}, connection_);
  ASSERT_EQ(product.lines.size(), 6);
  EXPECT_EQ(product.lines[0], "FLUXAPIROXAD");
  EXPECT_EQ(product.lines[2], "Codice: FRAC 3");
}
