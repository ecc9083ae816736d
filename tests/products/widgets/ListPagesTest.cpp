// The data pages of the products on screen: the MoA tables of the list and
// dose grids, the text windows of the doses, the summary of uses of the
// sheet, the mixture grouping and the dose switch.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "Common/widgets/DataGrid.h"
#include "Common/widgets/DataGridModel.h"
#include "Common/widgets/DataGridParts.h"
#include "products/ProductDoseGrid.h"
#include "products/QtPrinters.h"
#include "products/widgets/ListProductsPage.h"
#include "products/widgets/ProductDosesPage.h"
#include "products/widgets/ProductListPage.h"
#include "products/widgets/ProductSheetPage.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/MoaPanel.h"
#include "windows/widgets/UseSummaryPanel.h"

using namespace listtest;

namespace {

class ListPages : public ::testing::Test {
 protected:
  void SetUp() override {
    archive_ = DemoArchive::instance();
    if (!archive_) GTEST_SKIP() << "no demo archive";
    previous_ = SetMessageHandler([this](MessageRequest &request) {
      messages_ << request.text;
      return false;
    });
    page_ = std::make_unique<ProductsPage>(*archive_);
    page_->panel->actAggiornaTvPr->trigger();
  }
  void TearDown() override {
    page_.reset();
    if (archive_) SetMessageHandler(previous_);
  }

  // "Filtra per Impiego" on a crop (the tree's current node), then apply.
  void applyCrop(int plantProduct) {
    page_->find<QCheckBox>("cbFiltroProdVegePr")->setChecked(true);
    page_->data.TmpTvPr.locate("ID_NODO", plantProduct);
    page_->panel->actApplicaFiltroPr->trigger();
    ASSERT_TRUE(messages_.isEmpty()) << messages_.join("|").toStdString();
  }

  DemoArchive *archive_ = nullptr;
  MessageHandler previous_;
  QStringList messages_;
  std::unique_ptr<ProductsPage> page_;
};

}  // namespace

TEST_F(ListPages, MoaTablesOfTheListAndOfTheDoses) {
  page_->find<QCheckBox>("cbRicercaDosi")->setChecked(true);
  page_->find<LookupCombo>("cbPrincAtt_Pr")->setEditValue("SA0001");
  page_->panel->actApplicaFiltroPr->trigger();
  ProductListPage *list = page_->view->listPage;
  const std::vector<int> strobiduo = RecordsOf(page_->data.qPr, kTwoSubstancesOneMoa);
  ASSERT_FALSE(strobiduo.empty());
  list->showMoaTable(strobiduo.front(), QPoint(700, 500));
  MoaPanel *panel = page_->find<MoaPanel>("pnTabMoAPr");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->height(), 220) << "two substances";
  QListWidget *lines = page_->find<QListWidget>("lbListePr");
  ASSERT_EQ(lines->count(), 13);
  EXPECT_TRUE(lines->item(2)->text().startsWith("Codice: "));
  panel->closeButton()->click();
  EXPECT_FALSE(panel->isVisible());

  ProductDosesPage *doses = page_->view->dosesPage;
  ASSERT_GT(page_->data.qPrDosi.recordCount(), 0);
  doses->ButtonClicked(0, "dbGridPrDosiCodMoa");
  EXPECT_TRUE(page_->find<MoaPanel>("pnTabMoADosi")->isVisible());
  EXPECT_GT(page_->find<QListWidget>("lbListeDosi")->count(), 0);
}

TEST_F(ListPages, DoseTextButtonsOpenTheFieldOfThatDose) {
  page_->find<QCheckBox>("cbRicercaDosi")->setChecked(true);
  applyCrop(kMelo);
  ProductDosesPage *doses = page_->view->dosesPage;
  QStringList opened;
  doses->showTextWindow = [&](const DoseTextWindow &window, MemTable &table) {
    opened << window.caption + "|" + window.fieldName + "|" +
                  table.recordValue(table.currentRecord(), "ID_DOSE").toString();
  };
  const int last = page_->data.qPrDosi.recordCount() - 1;
  const QString id = page_->data.qPrDosi.recordValue(last, "ID_DOSE").toString();
  doses->ButtonClicked(last, "dbGridPrDosiEPOCA_INTERVENTO");
  doses->ButtonClicked(0, "dbGridPrDosiNOTE");
  doses->ButtonClicked(0, "dbGridPrDosiDOSE_MIN");
  EXPECT_EQ(opened,
            (QStringList{"Epoca Intervento|EPOCA_INTERVENTO|" + id,
                         "Note|NOTE|" + page_->data.qPrDosi.recordValue(0, "ID_DOSE").toString()}));
}

TEST_F(ListPages, SummaryOfUsesWidensForAReferenceAndNarrowsWithout) {
  page_->find<LookupCombo>("cbPrincAtt_Pr")->setEditValue("SA0005");  // "Fruttiplus WG"
  page_->panel->actApplicaFiltroPr->trigger();
  ASSERT_FALSE(RecordsOf(page_->data.qPr, kDifferentIntervalWithReference).empty());
  ProductDataPages::locateProduct(page_->data.qPr, kDifferentIntervalWithReference);
  page_->pgDatiPr->setCurrentWidget(page_->find<QWidget>("tsPrDatiScheda"));
  ProductSheetPage *sheet = page_->view->sheetPage;
  EXPECT_EQ(sheet->pnRiepImpPR->width(), 330);
  EXPECT_TRUE(sheet->dbgRiepilogoImpPr->data().column("dbgRiepilogoImpPrRIFERIMENTO")->visible);
  EXPECT_TRUE(sheet->btnNoteProd->isVisible());
  // A use with a different interval is orange.
  const MemTable &uses = page_->view->logic().sheet().qRiepilogoImpPR;
  bool orange = false;
  for (int r = 0; r < uses.recordCount(); ++r)
    orange |= sheet->dbgRiepilogoImpPr->data().cellStyle(r, 1).kind == GridStyle::TestoArancione;
  EXPECT_TRUE(orange);

  // Another product of the list without references.
  for (int r = 0; r < page_->data.qPr.recordCount(); ++r)
    if (page_->data.qPr.recordValue(r, "COD_PRODOTTO").toString() !=
        kDifferentIntervalWithReference) {
      page_->data.qPr.moveTo(r);
      break;
    }
  if (!page_->view->logic().sheet().view().referenceColumn) {
    EXPECT_EQ(sheet->pnRiepImpPR->width(), 280);
    EXPECT_FALSE(sheet->dbgRiepilogoImpPr->data().column("dbgRiepilogoImpPrRIFERIMENTO")->visible);
  }
}

TEST_F(ListPages, MixtureRunGroupsTheListByPartnersAndTheNextRunUngroups) {
  page_->find<LookupCombo>("cbPrincAtt_Pr")->setEditValue("SA0001");
  page_->find<QRadioButton>("rbSaInMiscela")->setChecked(true);
  page_->panel->actApplicaFiltroPr->trigger();
  GridData &grid = page_->view->listPage->dbGridPr->data();
  ASSERT_TRUE(grid.isGrouped());
  const QString first = page_->find<LookupCombo>("cbPrincAtt_Pr")->displayText();
  for (const auto &group : grid.root().children)
    EXPECT_TRUE(grid.groupText(*group).contains(first + " + "))
        << grid.groupText(*group).toStdString();

  page_->find<QRadioButton>("rbSaTutti")->setChecked(true);
  page_->panel->actApplicaFiltroPr->trigger();
  EXPECT_FALSE(grid.isGrouped());
}

TEST_F(ListPages, SwitchingTheDosesOffResetsTheFilter) {
  QCheckBox *doses = page_->find<QCheckBox>("cbRicercaDosi");
  doses->setChecked(true);
  applyCrop(kMelo);
  EXPECT_TRUE(page_->data.qPrDosi.isOpen());
  page_->pgDatiPr->setCurrentWidget(page_->find<QWidget>("tsPrElencoDosi"));
  doses->setChecked(false);
  EXPECT_FALSE(page_->data.qPr.isOpen());
  EXPECT_FALSE(page_->data.qPrDosi.isOpen());
  EXPECT_EQ(page_->pgDatiPr->currentWidget()->objectName(), "tsPrDatiElenco");
  EXPECT_EQ(page_->find<QLabel>("sbDatiPrFiltro")->text(), "");
}

namespace {

// The product of the grid's current row, as the user sees it.
QString shownProduct(DataGrid *grid) {
  const int record = grid->model()->record(grid->view()->currentIndex());
  if (record < 0) return QString();
  return grid->table()->recordValue(record, "COD_PRODOTTO").toString();
}

// A click on the grid's data row.
void clickRow(DataGrid *grid, int row) {
  const QModelIndex index = grid->model()->indexOfRow(row, 1);
  ASSERT_TRUE(index.isValid()) << row;
  grid->view()->setCurrentIndex(index);
}

}  // namespace

TEST_F(ListPages, TheCurrentProductIsOneForTheListTheSheetAndTheDoses) {
  page_->find<QCheckBox>("cbRicercaDosi")->setChecked(true);
  applyCrop(kMelo);
  QCoreApplication::processEvents();
  DataGrid *list = page_->view->listPage->dbGridPr;
  DataGrid *side = page_->view->sheetPage->dbgPrScheda;
  DataGrid *doses = page_->view->dosesPage->dbGridPrDosi;
  ASSERT_GE(list->data().rowCount(), 4);
  QWidget *elenco = page_->find<QWidget>("tsPrDatiElenco");
  QWidget *scheda = page_->find<QWidget>("tsPrDatiScheda");
  QWidget *dosi = page_->find<QWidget>("tsPrElencoDosi");
  const auto show = [&](QWidget *tab) {
    page_->pgDatiPr->setCurrentWidget(tab);
    QCoreApplication::processEvents();
  };

  // A product of the list, not the first: "Dosi" shows its doses, "Elenco"
  // comes back on it.
  clickRow(list, 2);
  QCoreApplication::processEvents();
  const QString chosen = ProductDataPages::currentProduct(page_->data.qPr);
  ASSERT_FALSE(chosen.isEmpty());
  ASSERT_NE(chosen, list->table()->recordValue(list->data().recordAt(0), "COD_PRODOTTO"));
  show(dosi);
  EXPECT_EQ(ProductDataPages::currentProduct(page_->data.qPrDosi), chosen);
  EXPECT_EQ(shownProduct(doses), chosen);
  show(elenco);
  EXPECT_EQ(ProductDataPages::currentProduct(page_->data.qPr), chosen);
  EXPECT_EQ(shownProduct(list), chosen);

  // Another product picked on the sheet's side list: the sheet shows it,
  // and so do "Elenco" and "Dosi".
  show(scheda);
  EXPECT_EQ(shownProduct(side), chosen);
  clickRow(side, 3);
  QCoreApplication::processEvents();
  const QString other = ProductDataPages::currentProduct(page_->data.qPr);
  ASSERT_NE(other, chosen);
  EXPECT_EQ(page_->view->logic().sheet().productCode(), other);
  show(elenco);
  EXPECT_EQ(ProductDataPages::currentProduct(page_->data.qPr), other);
  EXPECT_EQ(shownProduct(list), other);
  show(dosi);
  EXPECT_EQ(shownProduct(doses), other);
  show(scheda);
  EXPECT_EQ(shownProduct(side), other);
}

TEST_F(ListPages, TheEmptyDoseGridSaysToTickTheDoseView) {
  QCheckBox *doseView = page_->find<QCheckBox>("cbRicercaDosi");
  auto *grid = qobject_cast<GridTreeView *>(page_->view->dosesPage->dbGridPrDosi->view());
  ASSERT_NE(grid, nullptr);
  doseView->setChecked(false);
  applyCrop(kMelo);
  EXPECT_TRUE(grid->shownEmptyText().contains("\"Attiva Visualizzazione Dosi\""))
      << grid->shownEmptyText().toStdString();
  doseView->setChecked(true);
  EXPECT_TRUE(grid->shownEmptyText().isEmpty());
  EXPECT_GT(page_->data.qPrDosi.recordCount(), 0);
}

TEST_F(ListPages, SwitchingTheDosesOnKeepsTheProductTheUserIsOn) {
  QCheckBox *doseView = page_->find<QCheckBox>("cbRicercaDosi");
  doseView->setChecked(false);
  applyCrop(kMelo);
  QCoreApplication::processEvents();
  DataGrid *list = page_->view->listPage->dbGridPr;
  DataGrid *doses = page_->view->dosesPage->dbGridPrDosi;
  ASSERT_GE(list->data().rowCount(), 4);
  clickRow(list, 3);
  QCoreApplication::processEvents();
  const QString chosen = ProductDataPages::currentProduct(page_->data.qPr);
  ASSERT_NE(chosen, list->table()->recordValue(list->data().recordAt(0), "COD_PRODOTTO"));

  // On "Dosi", the switch turned on: the doses of that product.
  page_->pgDatiPr->setCurrentWidget(page_->find<QWidget>("tsPrElencoDosi"));
  doseView->setChecked(true);
  QCoreApplication::processEvents();
  EXPECT_EQ(ProductDataPages::currentProduct(page_->data.qPr), chosen);
  EXPECT_EQ(ProductDataPages::currentProduct(page_->data.qPrDosi), chosen);
  EXPECT_EQ(shownProduct(doses), chosen);
  page_->pgDatiPr->setCurrentWidget(page_->find<QWidget>("tsPrDatiElenco"));
  QCoreApplication::processEvents();
  EXPECT_EQ(shownProduct(list), chosen);
}
