// The product sheet: its queries for the current product, the view beside
// its fields, the composition and the summary of uses.
#include <gtest/gtest.h>

#include "Common/GridData.h"
#include "data/UseSummary.h"
#include "products/ListDemoArchive.h"
#include "products/ProductSheet.h"
#include "products/ProductSheetGrids.h"
#include "products/QtPrinters.h"

using namespace listtest;

namespace {

struct SheetFixture {
  explicit SheetFixture(DemoArchive &archive)
      : sheet(
            archive.connectionName(),
            [&archive](const QString &c) { return archive.dm().ProductPictograms(c); },
            [&archive](const QString &c) { return archive.dm().ProductHPhrases(c); }) {}
  ProductSheetView open(const QString &code) {
    sheet.setActive(true, code);
    return sheet.view();
  }
  QString product(const char *field) const {
    return sheet.qPrDati.recordValue(0, QString::fromLatin1(field)).toString();
  }
  ProductSheet sheet;
};

}  // namespace

TEST(SheetStatements, SummaryOfUsesNarrowedForConsultationModesOneAndTwo) {
  const QStringList base = UseSummaryBaseStatement(UseSummaryOf::Product);
  EXPECT_EQ(UseSummaryStatement(UseSummaryOf::Product, 0),
            (base + QStringList{" order by TipoImp , Decodifica"}));
  for (int mode : {1, 2})
    EXPECT_EQ(UseSummaryStatement(UseSummaryOf::Product, mode),
              (base +
               QStringList{" and Coalesce(i.REVOCATO, 0) = 0 ", " order by TipoImp , Decodifica"}));
}

TEST(SheetDistributors, NamesOrLinksOpeningInANewWindow) {
  MemTable t("qAziende");
  t.addField("RAGIONE_SOCIALE", FieldType::String, 50);
  t.addField("WEB1", FieldType::String, 255);
  t.open();
  EXPECT_EQ(DistributorLinksHtml(t), "");
  t.appendRow({" Agri & Co ", QVariant()});
  t.appendRow({"Verde S.r.l.", " https://verde.example/?a=1&b=2 "});
  t.appendRow({"Blu", "  "});
  EXPECT_EQ(DistributorLinksHtml(t),
            "Agri &amp; Co, <a href=\"https://verde.example/?a=1&amp;b=2\" "
            "target=\"_blank\">Verde S.r.l.</a>, Blu");
}

TEST(SheetRegisterOrigin, OnlyProductsTheRegisterAddedOrUpdatedSayWhereTheyComeFrom) {
  const struct {
    QVariant date, state, since;
    const char *source, *stateText;
  } cases[] = {
      {QVariant(), QVariant(), QVariant(), "", ""},
      {QVariant(), QStringLiteral("Revocato"), QStringLiteral("2026-03-15"), "", ""},
      {QStringLiteral("2026-11-25"), QStringLiteral("Autorizzato"), QVariant(),
       "Registro pubblico del 25/11/2026", "Stato nel registro: Autorizzato"},
      {QStringLiteral("2026-11-25"), QStringLiteral("Revocato"), QStringLiteral("2026-03-15"),
       "Registro pubblico del 25/11/2026", "Stato nel registro: Revocato (15/03/2026)"},
      {QStringLiteral("2026-11-25"), QVariant(), QVariant(), "Registro pubblico del 25/11/2026",
       ""},
  };
  for (const auto &c : cases) {
    const ProductRegisterOrigin origin = RegisterOriginOf(c.date, c.state, c.since);
    EXPECT_EQ(origin.source, QString::fromUtf8(c.source));
    EXPECT_EQ(origin.state, QString::fromUtf8(c.stateText));
  }
}

TEST(SheetView, LightsMarksPicturesAndSummaryWidthOfDemoProducts) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  SheetFixture f(*archive);
  struct Case {
    QString code;
    bool yellow, red, organic;
    QString mark;
    int pictures;
  };
  const Case cases[] = {
      {kRevokedWithStocks, true, false, false, "", -1},
      {kRevoked, false, true, false, "", -1},
      {kOrganicReg00123, false, false, true, "", 0},
      {kParallelImport, false, false, false, " /IP", -1},
      {kSevenPictograms, false, false, false, "", 5},
      {kPictogramsGhs02Ghs07, false, false, true, "", 2},
  };
  for (const Case &c : cases) {
    const ProductSheetView view = f.open(c.code);
    SCOPED_TRACE(c.code.toStdString());
    EXPECT_EQ(view.yellowLight, c.yellow);
    EXPECT_EQ(view.redLight, c.red);
    EXPECT_EQ(view.organic, c.organic);
    EXPECT_EQ(view.parallelImportMark, c.mark);
    if (c.pictures >= 0) {
      ASSERT_EQ(int(view.pictograms.size()), c.pictures);
      for (const QByteArray &picture : view.pictograms) EXPECT_FALSE(picture.isEmpty());
    }
  }
  EXPECT_EQ(f.product("Pittogrammi"), archive->dm().ProductPictograms(kPictogramsGhs02Ghs07));
  EXPECT_EQ(f.product("Pittogrammi"), "GHS02,GHS07");

  ProductSheetView withReference = f.open(kDifferentIntervalWithReference);
  EXPECT_TRUE(withReference.referenceColumn);
  EXPECT_EQ(withReference.summaryPanelWidth, 330);
  EXPECT_TRUE(withReference.noteButton);
  ProductSheetView without = f.open(kOrganicReg00123);
  EXPECT_FALSE(without.referenceColumn);
  EXPECT_EQ(without.summaryPanelWidth, 280);
  EXPECT_FALSE(without.noteButton);
}

TEST(SheetFields, ClassificationTypesAndDistributorsOfTheProduct) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  SheetFixture f(*archive);
  f.open(kClassificationInProgress);
  EXPECT_EQ(f.product("ClassCLP"), "Ins. in corso");
  f.open(kRevoked);  // warning "A"
  EXPECT_EQ(f.product("ClassCLP"), "Attenzione");
  EXPECT_FALSE(IsBlank(f.product("Tipologia")));
  EXPECT_EQ(f.product("Tipologia"), f.sheet.productTypes(kRevoked));

  f.open(kRevokedWithStocks);
  EXPECT_EQ(f.product("AziDistr"), DistributorLinksHtml(f.sheet.qAziende));
  EXPECT_TRUE(f.product("AziDistr").contains("target=\"_blank\""));
  EXPECT_EQ(f.sheet.qAziende.recordCount(), 3);

  f.sheet.setActive(false);
  for (const SqlQuery *q : {&f.sheet.qPrDati, &f.sheet.qAziende, &f.sheet.qComposizione,
                            &f.sheet.qPittogrammi, &f.sheet.qFrasiH, &f.sheet.qRiepilogoImpPR})
    EXPECT_FALSE(q->isOpen()) << q->objectName().toStdString();
}

TEST(SheetComposition, ComponentTypeAfterTheNameAndEmptyZeroGrams) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  SheetFixture f(*archive);
  GridData grid;
  DefineCompositionColumns(grid);
  grid.setTable(&f.sheet.qComposizione);
  const int name = grid.columns().indexOf("dbgComposizioneSostanzaAttiva");
  const int grams = grid.columns().indexOf("dbgComposizioneGRAMMI_LITRO");

  // One row per component and mechanism of action of its substance.
  f.open(kGramsAndPercent);
  ASSERT_GE(grid.rowCount(), 2);
  for (int row = 0; row < grid.rowCount(); ++row) {
    const int record = grid.recordAt(row);
    const QString type = f.sheet.qComposizione.recordValue(record, "TipoComp").toString();
    ASSERT_FALSE(type.isEmpty());
    EXPECT_TRUE(grid.displayText(record, name).endsWith(" - " + type));
  }

  f.open(kZeroGramsNoAmount);
  ASSERT_GE(grid.rowCount(), 2);
  for (int row = 0; row < grid.rowCount(); ++row)
    EXPECT_EQ(grid.displayText(grid.recordAt(row), grams), "");
}

TEST(SheetUses, GroupedByUseTypeNamedTypesFirst) {
  EXPECT_EQ(UseSummaryGroupText(" :  Coltura (3)"), " Coltura (3)");
  EXPECT_EQ(UseSummaryGroupText("Altri impieghi"), "Altri impieghi");

  LISTTEST_REQUIRE_ARCHIVE(archive);
  SheetFixture f(*archive);
  GridData grid;
  DefineUseSummaryColumns(grid, UseSummaryOf::Product);
  grid.setTable(&f.sheet.qRiepilogoImpPR);
  f.open("10025");  // stored produce: crop, commodity and other uses
  ASSERT_TRUE(grid.isGrouped());
  QStringList groups;
  for (const auto &group : grid.root().children) groups << grid.groupText(*group).trimmed();
  ASSERT_EQ(groups.size(), 3);
  EXPECT_TRUE(groups[0].startsWith("Coltura")) << groups.join("|").toStdString();
  EXPECT_TRUE(groups[1].startsWith("Derrata"));
  EXPECT_TRUE(groups[2].startsWith("Altri impieghi"));
  EXPECT_EQ(grid.groupRowStyle().kind, GridStyle::Grass);
}

TEST(SheetFollowsList, OpenOnTheSheetPageClosedOnTheListPage) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  DemoPage page(*archive);
  ProductFilterState state;
  state.cbFiltroProdVegePr = true;
  state.TvPr = {true, kMelo, "Melo", 4};
  page.apply(state);
  ProductSheet &sheet = page.pages.sheet();
  page.pages.sheetPageShown(0);
  ASSERT_TRUE(sheet.isActive());
  EXPECT_EQ(sheet.productCode(), ProductDataPages::currentProduct(page.data.qPr));

  ASSERT_TRUE(ProductDataPages::locateProduct(page.data.qPr, kRevoked));
  EXPECT_EQ(sheet.productCode(), kRevoked);
  EXPECT_EQ(sheet.qPrDati.recordValue(0, "COD_PRODOTTO").toString(), kRevoked);

  page.apply(state);  // the filter reloads the list: the sheet follows
  EXPECT_EQ(sheet.productCode(), ProductDataPages::currentProduct(page.data.qPr));

  page.pages.listPageShown(false);
  EXPECT_FALSE(sheet.isActive());
  EXPECT_FALSE(sheet.qPrDati.isOpen());
}
