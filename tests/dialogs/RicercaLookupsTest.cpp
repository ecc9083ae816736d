// The loads of the search dialog's variants on a small archive, and the
// search filter that keeps the current row when it is removed.
#include <gtest/gtest.h>

#include "dialogs/LookupFixture.h"
#include "dialogs/LookupSearch.h"
#include "dialogs/RicercaLookups.h"

namespace {

QStringList column(const MemTable &t, const char *field) {
  QStringList list;
  for (int r = 0; r < t.recordCount(); ++r)
    list << t.recordValue(r, QString::fromLatin1(field)).toString();
  return list;
}

class RicercaLookupsTest : public ::testing::Test {
 protected:
  void SetUp() override { vektest::OpenLookupArchive(connection); }
  void TearDown() override { vektest::CloseLookupArchive(connection); }
  QString connection = vektest::uniqueConnectionName(QStringLiteral("ricerca"));
};

TEST_F(RicercaLookupsTest, AdversitiesOfAPlantProductAndTheFallBackToAll) {
  AvversitaLookup lookup(connection);
  lookup.plantProductId = 3;  // Melo: its own and those of Pomacee and Frutticole
  lookup.showAllOffered = true;
  lookup.Carica();
  EXPECT_EQ(column(lookup.qTabella, "NOME_ITA"),
            (QStringList{"Carpocapsa", "Oidio del melo", "Ticchiolatura"}));
  EXPECT_FALSE(lookup.qTabella.fieldByName(QStringLiteral("COD_AVVERSITA"))->isVisible());
  lookup.qTabella.first();
  EXPECT_TRUE(lookup.EppoAddress().isEmpty());  // Carpocapsa has no EPPO code
  lookup.qTabella.next();
  EXPECT_EQ(lookup.EppoAddress(), QStringLiteral("https://gd.eppo.int/taxon/PODOLE/"));

  lookup.plantProductId = 5;  // Ortive: no adversities of its own
  lookup.Carica();
  EXPECT_TRUE(lookup.showAll);
  EXPECT_FALSE(lookup.showAllOffered);
  EXPECT_EQ(lookup.qTabella.recordCount(), 5);  // every visible adversity
  EXPECT_TRUE(lookup.qTabella.sqlText().indexOf(QStringLiteral("order by")) < 0);
}

TEST_F(RicercaLookupsTest, SearchTextWithAQuoteCannotChangeTheStatement) {
  AvversitaLookup lookup(connection);
  lookup.search = QStringLiteral("oidio' or 'a'='a");
  lookup.Carica();
  EXPECT_EQ(lookup.qTabella.recordCount(), 0);
  lookup.search = QStringLiteral("MELO");
  lookup.Carica();
  EXPECT_EQ(column(lookup.qTabella, "COD_AVVERSITA"), (QStringList{"A2", "AF"}));
}

TEST_F(RicercaLookupsTest, AdversitiesOfTheRegionalRules) {
  AvversitaLookup lookup(connection);
  lookup.mode = AvversitaLookup::Discipline;
  lookup.cropCode = QStringLiteral("MELO");
  lookup.treatmentType = QStringLiteral("F");
  lookup.Carica();
  EXPECT_EQ(column(lookup.qTabella, "COD_AVVERSITA"), QStringList{QStringLiteral("D1")});
  lookup.cropCode.clear();
  lookup.Carica();
  EXPECT_EQ(lookup.qTabella.recordCount(), 3);
}

TEST_F(RicercaLookupsTest, FertiliserTypesAndFertilisers) {
  FertTipoLookup types(connection);
  types.Carica();
  EXPECT_EQ(column(types.qTabella, "DESCRIZIONE"),
            (QStringList{"Letame", "Solfato ammonico", "Urea"}));
  EXPECT_EQ(types.caption, QStringLiteral("Denominazione del Tipo"));
  types.classificationId = 10;
  types.treeKind = 1;
  types.Carica();
  EXPECT_EQ(column(types.qTabella, "DESCRIZIONE"), (QStringList{"Solfato ammonico", "Urea"}));
  EXPECT_EQ(types.caption, QStringLiteral("Denom. del Tipo - Concimi CE"));
  types.treeKind = 2;
  types.Carica();
  EXPECT_EQ(column(types.qTabella, "DESCRIZIONE"), (QStringList{"Letame", "Solfato ammonico"}));

  FertilizzantiLookup fertilisers(connection);
  fertilisers.Carica();
  EXPECT_EQ(column(fertilisers.qTabella, "NOME_COMM"), (QStringList{"Azoto Plus", "Bio Humus"}));
  ApplyRecordSearch(fertilisers.qTabella, QStringLiteral("45678"));  // finds 45.678
  EXPECT_EQ(column(fertilisers.qTabella, "NOME_COMM"), QStringList{QStringLiteral("Bio Humus")});
}

TEST_F(RicercaLookupsTest, LabelDosesOfAnAdversityAndItsMembers) {
  DosiLookup dosi(connection);
  dosi.productCode = QStringLiteral("PR1");
  dosi.plantProductId = 3;
  dosi.adversityCode = QStringLiteral("AF");  // Funghi del melo: Ticchiolatura and Oidio
  dosi.LoadDosi();
  // dose 4 is on Vite, dose 5 on a use type without authorisation, dose 3 another adversity
  EXPECT_EQ(column(dosi.qTabella, "ID_DOSE"), (QStringList{"1", "2"}));
  EXPECT_EQ(dosi.qTabella.recordValue(0, QStringLiteral("NomeCommercialeD")).toString(),
            QStringLiteral("Fungex 20 WG"));
  EXPECT_EQ(dosi.qTabella.recordValue(0, QStringLiteral("DecoImp")).toString(),
            QStringLiteral("Coltura"));
  EXPECT_EQ(dosi.qTabella.recordValue(1, QStringLiteral("Impiego")).toString(),
            QStringLiteral("Pomacee"));
  EXPECT_EQ(dosi.qTabella.recordValue(0, QStringLiteral("CARENZA")).toInt(), 21);

  dosi.referenceDate = QDate(2021, 1, 1);  // dose 2 expired on 30/06/2020
  dosi.LoadDosi();
  EXPECT_EQ(column(dosi.qTabella, "ID_DOSE"), QStringList{QStringLiteral("1")});
  dosi.adversityCode.clear();
  dosi.referenceDate = QDate();
  dosi.LoadDosi();
  EXPECT_EQ(column(dosi.qTabella, "ID_DOSE"), (QStringList{"1", "2", "3"}));
}

TEST(LookupSearch, RemovingTheSearchKeepsTheCurrentRow) {
  MemTable t(QStringLiteral("k"));
  t.addField(QStringLiteral("NOME"), FieldType::String, 20);
  t.addField(QStringLiteral("NASCOSTO"), FieldType::String, 20)->setVisible(false);
  t.open();
  for (const char *n : {"Rame", "Zolfo", "Rame ossicloruro", "Olio"})
    t.appendRow({QString::fromLatin1(n), QStringLiteral("zolfo")});
  ApplyRecordSearch(t, QStringLiteral("rame oss"));
  ASSERT_EQ(t.recordCount(), 1);
  RemoveRecordSearch(t);
  EXPECT_FALSE(t.isFiltered());
  EXPECT_EQ(t.recordCount(), 4);
  EXPECT_EQ(t.fieldByName(QStringLiteral("NOME"))->asString(), QStringLiteral("Rame ossicloruro"));
  ApplyRecordSearch(t, QStringLiteral("zolfo"));  // hidden fields are not searched
  EXPECT_EQ(t.recordCount(), 1);
}

}  // namespace
