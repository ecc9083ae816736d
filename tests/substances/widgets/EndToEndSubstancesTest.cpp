// The page "Sostanze attive" on the demo archive as a user drives it: a
// crop of the use tree applied, the list with its colours and status text,
// the sheet of one substance with its monograph and summary of uses, and
// the hand-offs between the substance and product pages with their guards.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>

#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "data/TDmVek.h"
#include "data/UseTree.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductPage.h"
#include "substances/SubstancePageData.h"
#include "substances/widgets/SubstanceDataPagesView.h"
#include "substances/widgets/SubstanceFilterPanel.h"
#include "substances/widgets/SubstancePage.h"
#include "substances/widgets/SubstanceSheetPage.h"
#include "support/DemoDataModule.h"
#include "support/PageSet.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/UseSummaryPanel.h"

namespace {

// The two pages in their shells, handing work to each other as the main
// window does; every message recorded.
class TwoPages : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_ = vektest::DemoDataModule::instance();
    if (!archive_) GTEST_SKIP() << "no demo archive";
    set_ = std::make_unique<vektest::PageSet>(*archive_);
    substances = set_->add<SubstancePage>();
    products = set_->add<ProductPage>();
    set_->start(vektest::PageSet::HandOffs::On);
  }

  // Filters the substances on a crop of the use tree, by its search box.
  void applyCrop(const QString &crop) {
    SubstanceFilterPanel *panel = substances->filter;
    panel->cbFiltroProdVegePa->setChecked(true);
    panel->edRicercaTvPa->setText(crop);
    panel->btnApplicaFiltroPa->click();
  }

  // The substances the substance list shows.
  QSet<QString> listedSubstances() const {
    QSet<QString> listed;
    const MemTable &qPa = substances->data->qPa;
    for (int r = 0; r < qPa.recordCount(); ++r) listed << qPa.recordValue(r, "CODICE").toString();
    return listed;
  }

  // The substances of a product that have a sheet, read from the archive.
  QSet<QString> compositionOf(const QString &product) const {
    SqlQuery q(QStringLiteral("qAttesa"), nullptr, archive_->connectionName());
    q.setSql({QStringLiteral("select c.COD_PA from COMPOSIZIONE c join PRINCIPI_ATTIVI p on "
                             "p.CODICE = c.COD_PA where p.SCHEDA = 1 and c.COD_PR = ") +
              QuotedStr(product)});
    QSet<QString> codes;
    q.forEachRow([&codes](const QSqlQuery &r) { codes << r.value(0).toString(); });
    return codes;
  }

  vektest::DemoDataModule *archive_ = nullptr;
  std::unique_ptr<vektest::PageSet> set_;
  SubstancePage *substances = nullptr;
  ProductPage *products = nullptr;
  std::vector<MessageRequest> messages;
  ScopedMessageHandler handler{[this](MessageRequest &r) {
    messages.push_back(r);
    return false;
  }};
};

}  // namespace

TEST_F(TwoPages, ACropListsItsSubstancesWithLimitsColoursAndTheSheet) {
  applyCrop(QStringLiteral("Melo"));
  ASSERT_TRUE(messages.empty());
  SubstanceDataPagesView *view = substances->pages;
  EXPECT_EQ(view->sbDatiPaFiltro->text(), QStringLiteral("Filtro applicato: Melo"));
  GridData &grid = view->dbGridPa->data();
  ASSERT_GT(grid.rowCount(), 5);
  for (const char *name : {"dbGridPaNOME_COLTURA", "dbGridPaCARENZA", "dbGridPaLMR"})
    EXPECT_TRUE(grid.column(QLatin1String(name))->visible) << name;
  const int nameColumn = grid.columns().indexOf("dbGridPaDecodificaD");
  int coloured = 0;
  for (int row = 0; row < grid.rowCount(); ++row) {
    const int record = grid.recordAt(row);
    const GridStyle style = grid.cellStyle(record, nameColumn);
    const bool revoked = substances->data->qPa.recordValue(record, "REVOCATO").toBool();
    const bool stocks = substances->data->qPa.recordValue(record, "SCORTE").toBool();
    if (stocks)
      EXPECT_EQ(style.kind, GridStyle::TestoArancione);
    else if (revoked)
      EXPECT_EQ(style.kind, GridStyle::TestoRosso);
    coloured += !style.isNone();
    if (revoked) EXPECT_TRUE(grid.displayText(record, nameColumn).endsWith(" (**)"));
  }
  EXPECT_GT(coloured, 0);

  // The sheet of one substance: name, monograph, summary of uses.
  view->pgDatiPa->setCurrentWidget(view->tsPaDatiScheda);
  ASSERT_TRUE(substances->data->qPa.locate("CODICE", "SA0005"));
  SubstanceSheetPage *sheet = view->sheetPage;
  EXPECT_EQ(sheet->dbLbPaNome->text(),
            substances->data->qPa.recordValue(substances->data->qPa.currentRecord(), "DecodificaD")
                .toString());
  EXPECT_FALSE(sheet->memo("SC_ASP_LEG")->toPlainText().isEmpty());
  EXPECT_FALSE(sheet->pgDatiSchedaPa->isTabVisible(sheet->pgDatiSchedaPa->indexOf(
      sheet->pgDatiSchedaPa->findChild<QWidget *>("tsINFORMAZIONI_SANITARIE"))));
  EXPECT_EQ(sheet->pgDatiSchedaPa->currentWidget(), sheet->tsPAAspettiLeg);
  GridData &uses = sheet->dbgRiepilogoImpPa->data();
  ASSERT_GT(uses.rowCount(), 0);
  EXPECT_TRUE(uses.isGrouped());
  EXPECT_TRUE(uses.column("dbgRiepilogoImpPaRIFERIMENTO")->visible);
  EXPECT_EQ(sheet->pnRiepImpPA->width(), 330);

  view->pgDatiPa->setCurrentWidget(view->tsPaDatiElenco);
  EXPECT_FALSE(substances->data->sheet.isActive());
}

TEST_F(TwoPages, GuardsWarnWhileTheListsAreClosed) {
  substances->actProdottiSingoli->trigger();
  products->actSostanzeAttivePr->trigger();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages[0].text, QStringLiteral("Nessuna Sostanza Attiva selezionata."));
  EXPECT_EQ(messages[1].text, QStringLiteral("Nessun Prodotto selezionato."));
  EXPECT_TRUE(set_->shown.isEmpty());
}

TEST_F(TwoPages, ProductsAloneCarryTheTreeNodeAndTheIntervalOver) {
  SubstanceFilterPanel *panel = substances->filter;
  panel->gg1_Pa->setText(QStringLiteral("3"));
  panel->gg2_Pa->setText(QStringLiteral("60"));
  applyCrop(QStringLiteral("Melo"));
  ASSERT_TRUE(substances->data->qPa.locate("CODICE", "SA0005"));
  substances->actProdottiSingoli->trigger();
  ASSERT_TRUE(messages.empty());
  EXPECT_EQ(set_->shown, QStringList{"ProductPage"});
  ProductFilterPanel *product = products->filter;
  EXPECT_TRUE(product->cbFiltroProdVegePr->isChecked());
  EXPECT_EQ(CurrentUseTreeNode(products->data->TmpTvPr).text, QStringLiteral("Melo"));
  EXPECT_EQ(product->gg1_Pr->text(), QStringLiteral("3"));
  EXPECT_EQ(product->gg2_Pr->text(), QStringLiteral("60"));
  EXPECT_EQ(product->cbPrincAtt_Pr->editValue(), QStringLiteral("SA0005"));
  EXPECT_TRUE(product->rbSaDaSolo->isChecked());
  ASSERT_TRUE(products->data->qPr.isOpen());
  EXPECT_TRUE(products->data->statusText().contains(QStringLiteral("da solo/i")));
  EXPECT_TRUE(products->data->statusText().contains(QStringLiteral("Melo")));
}

TEST_F(TwoPages, TheSubstancesOfAProductOpenOnTheSubstanceSheet) {
  ProductFilterPanel *product = products->filter;
  product->cbPrincAtt_Pr->setEditValue(QStringLiteral("SA0005"));
  product->btnApplicaFiltroPr->click();
  ASSERT_TRUE(products->data->qPr.locate("COD_PRODOTTO", "10015"));
  products->actSostanzeAttivePr->trigger();
  ASSERT_TRUE(messages.empty());
  EXPECT_EQ(set_->shown, QStringList{"SubstancePage"});
  SubstanceDataPagesView *view = substances->pages;
  EXPECT_EQ(view->pgDatiPa->currentWidget(), view->tsPaDatiScheda);
  ASSERT_TRUE(substances->data->qPa.isOpen());
  QSet<QString> listed;
  for (int r = 0; r < substances->data->qPa.recordCount(); ++r)
    listed << substances->data->qPa.recordValue(r, "CODICE").toString();
  EXPECT_TRUE(listed.contains(QStringLiteral("SA0005")));
  EXPECT_TRUE(substances->data->sheet.isActive());
  EXPECT_TRUE(substances->data->PendingCondition.isEmpty());

  // A product without composition lists no substance.
  set_->shown.clear();
  product->resetAction()->trigger();
  product->edRegPr->setText(QStringLiteral("54522"));
  product->btnApplicaFiltroPr->click();
  ASSERT_EQ(products->data->qPr.recordCount(), 1);
  products->actSostanzeAttivePr->trigger();
  EXPECT_EQ(set_->shown, QStringList{"SubstancePage"});
  EXPECT_TRUE(substances->data->qPa.isOpen());
  EXPECT_EQ(substances->data->qPa.recordCount(), 0);
}

TEST_F(TwoPages, EachHandOffOfSubstancesCarriesTheProductNowCurrent) {
  ProductFilterPanel *product = products->filter;
  product->cbPrincAtt_Pr->setEditValue(QStringLiteral("SA0005"));
  product->doseDisplayChanged(true);
  product->btnApplicaFiltroPr->click();
  ASSERT_TRUE(messages.empty());
  // Two listed products of different composition, both with doses.
  MemTable &qPr = products->data->qPr;
  MemTable &qPrDosi = products->data->qPrDosi;
  ASSERT_TRUE(qPrDosi.isOpen());
  QStringList chosen;
  QSet<QString> firstComposition;
  for (int r = 0; r < qPr.recordCount() && chosen.size() < 2; ++r) {
    const QString code = qPr.recordValue(r, "COD_PRODOTTO").toString();
    const QSet<QString> composition = compositionOf(code);
    if (composition.isEmpty() || !qPrDosi.locate("COD_PRODOTTO", code)) continue;
    if (chosen.isEmpty() || composition != firstComposition) {
      chosen << code;
      if (chosen.size() == 1) firstComposition = composition;
    }
  }
  ASSERT_EQ(chosen.size(), 2);

  ProductDataPagesView *view = products->pages;
  const struct {
    const char *name;
    QWidget *page;
    MemTable *positioned;
  } pages[] = {{"list", view->tsPrDatiElenco, &qPr},
               {"doses", view->tsPrElencoDosi, &qPrDosi},
               {"sheet", view->tsPrDatiScheda, &qPr}};
  for (const auto &p : pages) {
    // Twice in a row from the same page, the second on another product.
    for (const QString &code : {chosen[0], chosen[1], chosen[0]}) {
      SCOPED_TRACE(std::string(p.name) + " " + code.toStdString());
      view->pgDatiPr->setCurrentWidget(p.page);
      ASSERT_TRUE(p.positioned->locate("COD_PRODOTTO", code));
      products->actSostanzeAttivePr->trigger();
      EXPECT_TRUE(messages.empty());
      EXPECT_EQ(listedSubstances(), compositionOf(code));
    }
  }
}
