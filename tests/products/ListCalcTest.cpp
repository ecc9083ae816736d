// The calculated fields of the product list and of the dose list.
#include <gtest/gtest.h>

#include "Common/DisplayTexts.h"
#include "products/ListDemoArchive.h"
#include "products/ProductDetails.h"
#include "products/QtPrinters.h"

using namespace listtest;

namespace {

std::vector<CompositionRow> rows(
    std::initializer_list<std::pair<const char *, const char *>> list) {
  std::vector<CompositionRow> result;
  for (const auto &[code, name] : list)
    result.push_back({QString::fromLatin1(code), QString::fromUtf8(name), 0, 10});
  return result;
}

ProductFilterState cropFilter(int plantProduct, const QString &text) {
  ProductFilterState state;
  state.cbFiltroProdVegePr = true;
  state.TvPr = {true, plantProduct, text, 4};
  return state;
}

}  // namespace

TEST(ListMixture, PartnersFollowTheFirstSubstanceAlphabetically) {
  EXPECT_EQ(MixtureTextOf(rows({{"A", "Alfa"}, {"C", "Gamma"}, {"B", "beta"}}), "a", "Alfa"),
            "Alfa + beta + Gamma");
  EXPECT_EQ(MixtureTextOf(rows({{"A", "Alfa"}}), "A", "Alfa"), "");
  EXPECT_EQ(MixtureTextOf({}, "A", "Alfa"), "");
}

TEST(ListComposition, AmountsAndOrderOfTheParts) {
  std::vector<CompositionRow> mixture = {
      {"B", "Zolfo", 0, 20}, {"A", "Glifosate", 360, 30.4}, {"C", "Rame", 0, 0}, {"D", "", 10, 0}};
  EXPECT_EQ(CompositionTextOf(mixture), "Glifosate (360 g/l), Rame (-%), Zolfo (20%)");
  EXPECT_EQ(CompositionTextOf({{"A", "Olio", 22.5, 0}}), "Olio (22,5 g/l)");
  EXPECT_EQ(CompositionTextOf({}), "");
}

TEST(ListComposition, SameTextAsThePerProductRoutineForEveryDemoProduct) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  const MemTable &products = archive->dm().kProdotti;
  ASSERT_GT(products.recordCount(), 100);
  // Read product by product, after a few products the whole table, and
  // the whole table from the start.
  for (int singleReads : {ProductDetailSource::kSingleReads, 3, 0}) {
    ProductDetailSource details(archive->connectionName(), singleReads);
    for (int r = 0; r < products.recordCount(); ++r) {
      const QString code = products.recordValue(r, "COD_PRODOTTO").toString();
      EXPECT_EQ(details.compositionText(code), CompositionText(code, archive->connectionName()))
          << code.toStdString() << " after " << singleReads << " single reads";
    }
    EXPECT_EQ(details.compositionText("NON_ESISTE"), "");
  }
}

TEST(ListCalc, ProductRowsOfACropCarryTheirCalculatedFields) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  DemoPage page(*archive);
  page.apply(cropFilter(kMelo, "Melo"));
  const MemTable &qPr = page.data.qPr;
  ASSERT_GT(qPr.recordCount(), 5);
  for (int r = 0; r < qPr.recordCount(); ++r) {
    const QString code = qPr.recordValue(r, "COD_PRODOTTO").toString();
    EXPECT_FALSE(IsBlank(qPr.recordValue(r, "NomeCommercialeD").toString())) << code.toStdString();
    EXPECT_EQ(qPr.recordValue(r, "DecoImp").toString(),
              UseTypeName(qPr.recordValue(r, "TIPO_IMP").toString()));
    EXPECT_EQ(qPr.recordValue(r, "Pittogrammi").toString(), archive->dm().ProductPictograms(code));
    EXPECT_EQ(qPr.recordValue(r, "FrasiH").toString(), archive->dm().ProductHPhrases(code));
    EXPECT_EQ(qPr.recordValue(r, "Miscela").toString(), "") << "no mixture grouping";
  }
  const std::vector<int> revoked = RecordsOf(qPr, kRevoked);
  ASSERT_FALSE(revoked.empty());
  EXPECT_EQ(qPr.recordValue(revoked.front(), "NomeCommercialeD").toString(), "Clorfos 480 EC");
}

TEST(ListCalc, MoaCodesOfEverySlotInOrderWithoutDeduplication) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  ProductDetailSource details(archive->connectionName());
  const QString first = details.substanceMoaCode("SA0001");
  ASSERT_FALSE(first.isEmpty());
  // Two substances sharing one mechanism give the code twice.
  EXPECT_EQ(details.moaCodes({"SA0001", "SA0002", "", " "}), first + "," + first);
  EXPECT_EQ(details.moaCodes({"", "NESSUNA"}), "");
}

TEST(ListCalc, MixtureTextWhileGroupedBySubstance) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  DemoPage page(*archive);
  // The three substances of "Triplex Mais": with the first one "in
  // miscela", each listed product names its partners after it.
  ProductFilterState state;
  state.cbPrincAtt_Pr = {"SA0050", "Prima"};
  state.saMix = SubstanceMix::InMiscela;
  page.mixtureKey = state.cbPrincAtt_Pr.key;
  page.mixtureText = state.cbPrincAtt_Pr.text;
  page.apply(state);
  ASSERT_TRUE(page.data.groupByMixture());
  const std::vector<int> triplex = RecordsOf(page.data.qPr, kThreeSubstances);
  ASSERT_FALSE(triplex.empty());
  ProductDetailSource details(archive->connectionName());
  QStringList partners;
  for (const CompositionRow &row : details.composition(kThreeSubstances))
    if (row.substanceCode != "SA0050") partners << row.name;
  partners.sort(Qt::CaseInsensitive);
  EXPECT_EQ(page.data.qPr.recordValue(triplex.front(), "Miscela").toString(),
            "Prima + " + partners.join(" + "));

  // A later run without the grouping leaves Miscela empty.
  page.apply(cropFilter(kMelo, "Melo"));
  EXPECT_FALSE(page.data.groupByMixture());
  for (int r = 0; r < page.data.qPr.recordCount(); ++r)
    EXPECT_EQ(page.data.qPr.recordValue(r, "Miscela").toString(), "");
}

TEST(ListCalc, DoseRowsCarryNameCropCompositionAndTheFirstThreeMoaCodes) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  DemoPage page(*archive);
  ProductFilterState state = cropFilter(kMelo, "Melo");
  state.cbRicercaDosi = true;
  page.apply(state);
  const MemTable &doses = page.data.qPrDosi;
  ASSERT_GT(doses.recordCount(), 0);
  ProductDetailSource details(archive->connectionName());
  for (int r = 0; r < doses.recordCount(); ++r) {
    const QString code = doses.recordValue(r, "COD_PRODOTTO").toString();
    EXPECT_FALSE(IsBlank(doses.recordValue(r, "NomeCommercialeD").toString()));
    EXPECT_EQ(doses.recordValue(r, "Composizione").toString(), details.compositionText(code));
    QStringList slots3;
    for (const char *slot : {"PA1", "PA2", "PA3"}) slots3 << doses.recordValue(r, slot).toString();
    EXPECT_EQ(doses.recordValue(r, "CodMoa").toString(), details.moaCodes(slots3));
    EXPECT_EQ(doses.recordValue(r, "DecoImp").toString(),
              UseTypeName(doses.recordValue(r, "TIPO_IMP").toString()));
  }
  // The label use of a dose is the crop name of its plant product.
  bool sawMelo = false;
  for (int r = 0; r < doses.recordCount(); ++r)
    if (doses.recordValue(r, "ID_PV").toInt() == kMelo) {
      EXPECT_EQ(doses.recordValue(r, "Impiego").toString(), "Melo");
      sawMelo = true;
    }
  EXPECT_TRUE(sawMelo);
}
