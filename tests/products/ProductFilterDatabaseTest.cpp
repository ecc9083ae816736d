// The composed product statements run on the embedded engine (archive
// schema, dialect adapter, database functions) over the small archive of
// ProductArchiveFixture.h.
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "Common/VEKUtils.h"
#include "ProductArchiveFixture.h"
#include "data/UseTree.h"
#include "products/ProductFilterComposer.h"
#include "products/ProductMoa.h"
#include "products/ProductPageData.h"

namespace {

// Gives each test its own opened archive and the connection name that the queries run on. A test
// may therefore change tables without affecting the others.
class ProductFilterDatabase : public ::testing::Test {
 protected:
  void SetUp() override { name_ = productfixture::OpenArchive(); }
  void TearDown() override { productfixture::CloseArchive(name_); }

  // Fixes the day used by the dose expiry condition, so the rows found do not depend on when the
  // tests run.
  ProductFilterState state() const {
    ProductFilterState s;
    s.today = QDate(2024, 5, 20);
    return s;
  }

  // Opens the composed list statement; the rows as "code" or "code:field".
  QStringList run(const ProductFilterState &s, const QString &field = QString()) {
    const ProductFilterResult r = ProductFilterComposer().compose(s);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a list.
    EXPECT_TRUE(r.hasFilter());
    SqlQuery qPr(QStringLiteral("qPr"), nullptr, name_);
    qPr.setSql(r.statement);
    qPr.open();
    // Sorting by product code makes the expected lists independent of the order in which the
    // engine returns the rows.
    qPr.setSortOrder({QStringLiteral("COD_PRODOTTO")});
    QStringList rows;
    for (int i = 0; i < qPr.recordCount(); ++i) {
      QString row = qPr.recordValue(i, QStringLiteral("COD_PRODOTTO")).toString();
      if (!field.isEmpty()) row += QLatin1Char(':') + qPr.recordValue(i, field).toString();
      rows << row;
    }
    return rows;
  }

  QString name_;
};

}  // namespace

TEST_F(ProductFilterDatabase, ATreeNodeListsOnlyTheDeepestUseOfEachProduct) {
  ProductFilterState s = state();
  s.cbFiltroProdVegePr = true;
  s.TvPr = UseTreeNode{true, 3, QStringLiteral("Melo"), 4};
  // P1 has a use on Pomacee and one on Melo: only the Melo one gives a row.
  EXPECT_EQ(run(s, QStringLiteral("CARENZA")), (QStringList{"P1:10", "P2:20", "P4:3"}));
  // P4 disappears in mode 1, so it is the revoked product of the three.
  s.tipoConsulta = 1;  // without revoked products
  EXPECT_EQ(run(s), (QStringList{"P1", "P2"}));
}

// "Alone" compares the number of substances with the number chosen: with copper alone the count
// must be 1 and P1 fits, with copper and sulphur it must be 2 and P2 fits.
TEST_F(ProductFilterDatabase, SubstancesAloneOrInMixture) {
  ProductFilterState s = state();
  s.cbPrincAtt_Pr = {QStringLiteral("RAME"), QStringLiteral("Rame")};
  s.saMix = SubstanceMix::DaSolo;
  EXPECT_EQ(run(s), QStringList{"P1"});
  s.cbPrincAtt_Pr2 = {QStringLiteral("ZOLFO"), QStringLiteral("Zolfo")};
  EXPECT_EQ(run(s), QStringList{"P2"});
  // The second substance is cleared first, otherwise the mixture search would still require both.
  // P3 then appears as well, since it holds copper together with something else.
  s.cbPrincAtt_Pr2 = {};
  s.saMix = SubstanceMix::InMiscela;
  EXPECT_EQ(run(s), (QStringList{"P2", "P3"}));
}

// The search is for COMPL but the row found carries TICCH: the dose is matched through the member
// list of the chosen adversity and keeps its own code.
TEST_F(ProductFilterDatabase, AnAdversityFindsTheDosesOfItsMembers) {
  ProductFilterState s = state();
  s.cbFiltroProdVegePr = true;
  s.TvPr = UseTreeNode{true, 3, QStringLiteral("Melo"), 4};
  s.selectedAdversityCode = QStringLiteral("COMPL");
  s.edAvversita = QStringLiteral("Complesso");
  // One row per matching use of the node's branch (Pomacee and Melo).
  QStringList rows = run(s, QStringLiteral("COD_AVVERSITA"));
  rows.removeDuplicates();
  EXPECT_EQ(rows, QStringList{"P1:TICCH"});
}

// An unknown code in the list must not disturb the exclusion: the products with mechanism 3 still
// go, and P1 and P2 remain.
TEST_F(ProductFilterDatabase, MoaExclusionDropsEveryProductWithAnExcludedMechanism) {
  ProductFilterState s = state();
  s.edMoAEsc = QStringLiteral("'3','X9'");  // X9 belongs to no substance
  EXPECT_EQ(run(s), (QStringList{"P1", "P2"}));
  // The exclusion is emptied before the inclusion is tried, because it would otherwise keep
  // removing P3, which the second result contains.
  s.edMoAEsc.clear();
  s.edMoAInc = QStringLiteral("'M02'");
  EXPECT_EQ(run(s), (QStringList{"P2", "P3"}));
}

TEST_F(ProductFilterDatabase, RegistrationNumberIsComparedWithFiveDigits) {
  ProductFilterState s = state();
  s.edRegPr = QStringLiteral("123");
  EXPECT_EQ(run(s), QStringList{"P1"});
}

// Follows the path of the page: run the product list, collect its codes, then ask for the doses of
// those codes under the same state.
TEST_F(ProductFilterDatabase, DoseStatementListsTheDosesOfTheListedProducts) {
  ProductFilterState s = state();
  s.cbFiltroProdVegePr = true;
  s.TvPr = UseTreeNode{true, 3, QStringLiteral("Melo"), 4};
  s.tipoConsulta = 1;
  ProductFilterComposer composer;
  SqlQuery qPr(QStringLiteral("qPr"), nullptr, name_);
  qPr.setSql(composer.compose(s).statement);
  qPr.open();
  // The list has to be open by now, as the codes are read from its rows. The mode has already
  // removed revoked products, so their doses are not asked for either.
  const QString codes = CollectProductCodes(qPr);
  SqlQuery qPrDosi(QStringLiteral("qPrDosi"), nullptr, name_);
  qPrDosi.setSql(composer.doseStatement(s, codes));
  qPrDosi.open();
  qPrDosi.setSortOrder({QStringLiteral("COD_PRODOTTO")});
  QStringList rows;
  for (int i = 0; i < qPrDosi.recordCount(); ++i)
    rows << qPrDosi.recordValue(i, QStringLiteral("COD_PRODOTTO")).toString() + QLatin1Char(':') +
                qPrDosi.recordValue(i, QStringLiteral("COD_AVVERSITA")).toString();
  // A dose can be joined to more than one use of the branch and then appears several times. The
  // test is about which doses are found, not how often.
  rows.removeDuplicates();
  EXPECT_EQ(rows, (QStringList{"P1:TICCH", "P2:OIDIO"}));
}

// The result is a quoted list in the form that the excluded mechanisms field takes. An unknown
// product and an empty code both give an empty list, not an error.
TEST_F(ProductFilterDatabase, ResistantProductGivesTheMechanismsOfItsSubstances) {
  EXPECT_EQ(ResistanceMoaExclusion(QStringLiteral("P3"), name_), QStringLiteral("'M01','M02','3'"));
  EXPECT_EQ(ResistanceMoaExclusion(QStringLiteral("NONE"), name_), QString());
  EXPECT_EQ(ResistanceMoaExclusion(QString(), name_), QString());
}

// Goes through the life of the page in one sequence: load the tree, run a filter, run without one,
// switch the doses off, reset. Each step relies on the state left by the one before.
TEST_F(ProductFilterDatabase, PageDataRunsTheFilterKeepsTheListWithoutOneAndResets) {
  ProductPageData data(name_);
  data.refreshUseTree();
  EXPECT_EQ(data.TmpTvPr.recordCount(), 4);
  EXPECT_EQ(CurrentUseTreeNode(data.TmpTvPr).text, QStringLiteral("Frutta"));

  bool saveFlag = false;
  ProductFilterState s = state();
  s.cbPrincAtt_Pr = {QStringLiteral("RAME"), QStringLiteral("Rame")};
  s.saMix = SubstanceMix::DaSolo;
  // This control asks for the dose list too, which is then filled for the single product found.
  s.cbRicercaDosi = true;
  EXPECT_EQ(data.applyFilter(s, saveFlag), FilterRunOutcome::Applied);
  EXPECT_EQ(data.qPr.recordCount(), 1);
  EXPECT_EQ(data.productCodeList(), QStringLiteral("'P1'"));
  EXPECT_EQ(data.qPrDosi.recordCount(), 1);
  EXPECT_EQ(data.statusText(), QStringLiteral("Filtro applicato: Rame, da solo/i"));
  EXPECT_EQ(data.reportFilterLines(), QStringList{QStringLiteral("Sostanza Attiva: Rame")});

  // Without a filter the lists keep their rows and the status its text.
  EXPECT_EQ(data.applyFilter(state(), saveFlag), FilterRunOutcome::NoFilter);
  EXPECT_EQ(data.qPr.recordCount(), 1);
  EXPECT_EQ(data.statusText(), QStringLiteral("Filtro applicato: Rame, da solo/i"));

  // Switching the dose display off closes the dose list at the next run.
  s.cbRicercaDosi = false;
  // The same substance filter runs again, so the dose control is the one thing that differs from
  // the first run.
  data.applyFilter(s, saveFlag);
  EXPECT_FALSE(data.qPrDosi.isOpen());

  // The adversity is set by hand to show that a reset clears the selection as well as closing the
  // lists.
  data.SelectedAdversityCode = QStringLiteral("TICCH");
  data.resetFilter();
  EXPECT_FALSE(data.qPr.isOpen());
  EXPECT_TRUE(data.SelectedAdversityCode.isEmpty());
}

TEST_F(ProductFilterDatabase, AFailingDoseListLeavesItClosedAndReportsTheError) {
  // Removing the table behind the doses makes the dose query fail, while the search by
  // registration number does not need it.
  QSqlQuery(QSqlDatabase::database(name_)).exec(QStringLiteral("drop table UM_DOSE"));
  ProductPageData data(name_);
  bool saveFlag = false;
  ProductFilterState s = state();
  s.edRegPr = QStringLiteral("123");
  s.cbRicercaDosi = true;
  EXPECT_THROW(data.applyFilter(s, saveFlag), VekError);
  // The product list is opened before the doses are read, so it stays usable after the error, and
  // the dose list is left closed.
  EXPECT_TRUE(data.qPr.isOpen());
  EXPECT_FALSE(data.qPrDosi.isOpen());
}
