// The page "Prodotti commerciali" end to end on the demo archive: the
// filter panel and the data pages as the frame puts them together, driven
// through their controls. "Filtra per Impiego", the crop "Pero" picked in
// the use tree, the adversity "Carpocapsa" chosen through the dialog,
// "Applica Filtro"; then the list, the status bar, the colours, the
// interval texts, the doses of the same products and the sheet of one.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include "Common/DisplayTexts.h"
#include "Common/widgets/DataGrid.h"
#include "Common/widgets/DataGridModel.h"
#include "products/ListDemoArchive.h"
#include "products/QtPrinters.h"
#include "products/widgets/ListProductsPage.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductSheetPage.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/UseTreeView.h"

using namespace listtest;

namespace {

// The record numbers and products of a grid in the order it shows them.
QSet<QString> productsOf(const DataGrid &grid) {
  QSet<QString> codes;
  for (int row = 0; row < grid.data().rowCount(); ++row)
    codes.insert(grid.table()->recordValue(grid.data().recordAt(row), "COD_PRODOTTO").toString());
  return codes;
}

QSet<QString> productsOfQuery(const QString &connection, const QString &sql) {
  SqlQuery q("qCheck", nullptr, connection);
  q.setSqlText(sql);
  q.open();
  QSet<QString> codes;
  for (int r = 0; r < q.recordCount(); ++r) codes.insert(q.recordValue(r, 0).toString());
  return codes;
}

QModelIndex cellOf(const DataGrid &grid, int record, const QString &column) {
  const int row = grid.data().rowOfRecord(record);
  return grid.model()->indexOfRow(
      row, DataGridModel::modelColumn(grid.data().columns().indexOf(column)));
}

QColor textColour(const DataGrid &grid, int record, const QString &column) {
  return cellOf(grid, record, column).data(Qt::ForegroundRole).value<QBrush>().color();
}

}  // namespace

TEST(EndToEndProducts, CropAndAdversityListDosesAndSheet) {
  LISTTEST_REQUIRE_ARCHIVE(archive);
  QStringList messages;
  const MessageHandler previous = SetMessageHandler([&](MessageRequest &request) {
    messages << request.text;
    return false;
  });
  ProductsPage page(*archive);
  ProductFilterPanel &panel = *page.panel;
  QStringList searches;
  panel.setDialogs({[&](const QString &search, int plantProduct, QString &code, QString &name) {
                      searches << QStringLiteral("%1|%2").arg(search).arg(plantProduct);
                      code = kCarpocapsa;
                      name = QStringLiteral("Carpocapsa");
                      return true;
                    },
                    {}});

  // The dose view on, "Filtra per Impiego", the crop picked in the tree.
  page.find<QCheckBox>("cbRicercaDosi")->setChecked(true);
  panel.actAggiornaTvPr->trigger();
  page.find<QCheckBox>("cbFiltroProdVegePr")->setChecked(true);
  UseTreeView *tree = page.find<UseTreeView>("TvPr");
  QCoreApplication::processEvents();
  const QModelIndexList pero =
      tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "Pero", 1,
                           Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(pero.size(), 1);
  tree->setCurrentIndex(pero.front());
  EXPECT_EQ(tree->currentNodeId(), kPero);

  // The adversity through the dialog.
  QLineEdit *adversity = page.find<QLineEdit>("edAvversita");
  adversity->setText("Carpo");
  emit adversity->editingFinished();
  EXPECT_EQ(searches, QStringList{QString("Carpo|%1").arg(kPero)});
  EXPECT_EQ(adversity->text(), "Carpocapsa");

  QTest::mouseClick(page.find<QPushButton>("btnApplicaFiltroPr"), Qt::LeftButton);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();

  // The list: every product with a label dose in force against the
  // adversity on the crop, each coloured by its state.
  DataGrid *list = page.find<DataGrid>("dbGridPr");
  ASSERT_GT(list->data().rowCount(), 5);
  const QSet<QString> listed = productsOf(*list);
  const QSet<QString> onTheCrop = productsOfQuery(
      archive->connectionName(),
      QString("select distinct COD_PRODOTTO from DOSI where ID_PV = %1 and COD_AVVERSITA = '%2' "
              "and (coalesce(SCADENZA_DOSI, '') = '' or SCADENZA_DOSI > '%3')")
          .arg(kPero)
          .arg(kCarpocapsa)
          .arg(QDate::currentDate().toString(Qt::ISODate)));
  for (const QString &code : onTheCrop) EXPECT_TRUE(listed.contains(code)) << code.toStdString();
  EXPECT_EQ(page.find<QLabel>("sbDatiPrFiltro")->text(),
            "Filtro applicato: Pero, Avversità Carpocapsa");

  const MemTable &qPr = page.data.qPr;
  const QString revokedWithStocks = kRevokedWithStocksOnPero;
  QString revoked;  // the first revoked product without stocks
  bool sawOrange = false;
  for (int row = 0; row < list->data().rowCount(); ++row) {
    const int record = list->data().recordAt(row);
    const QString code = qPr.recordValue(record, "COD_PRODOTTO").toString();
    const QString name = cellOf(*list, record, "dbGridPrNomeCommercialeD").data().toString();
    // "Avversità" and "I.S." show on a crop with an adversity.
    EXPECT_EQ(cellOf(*list, record, "dbGridPrNOME_SCI").data().toString(), "Cydia pomonella");
    EXPECT_EQ(
        cellOf(*list, record, "dbGridPrCARENZA").data().toString(),
        CarenzaText(qPr.recordValue(record, "CARENZA"), qPr.recordValue(record, "CARENZA_P")));
    const bool isRevoked = VarToBoolZ(qPr.recordValue(record, "REVOCATO"));
    const bool stocks = VarToBoolZ(qPr.recordValue(record, "SCORTE"));
    if (isRevoked && !stocks && !VarToBoolZ(qPr.recordValue(record, "CARENZA_DIVERSA"))) {
      EXPECT_EQ(name, qPr.recordValue(record, "NomeCommercialeD").toString() + " (**)");
      EXPECT_EQ(textColour(*list, record, "dbGridPrNomeCommercialeD"), QColor(255, 0, 0));
      EXPECT_EQ(textColour(*list, record, "dbGridPrNUM_REG"), QColor(255, 0, 0));
      if (revoked.isEmpty()) revoked = code;
    }
    if (code == revokedWithStocks) {
      EXPECT_TRUE(name.endsWith(" (**)"));
      EXPECT_EQ(textColour(*list, record, "dbGridPrNomeCommercialeD"), QColor(255, 128, 0));
      sawOrange = true;
    }
  }
  ASSERT_FALSE(revoked.isEmpty());
  EXPECT_TRUE(sawOrange);
  for (const char *column : {"dbGridPrNOME_SCI", "dbGridPrCARENZA", "dbGridPrNOME_COLTURA"})
    EXPECT_TRUE(list->data().column(column)->visible) << column;
  EXPECT_EQ(list->model()
                ->headerData(
                    DataGridModel::modelColumn(list->data().columns().indexOf("dbGridPrCARENZA")),
                    Qt::Horizontal)
                .toString(),
            "I.S.");

  // The dose page: the doses of the listed products, one group each (a
  // product listed through a dose on a crop where its use is not
  // authorised has no dose rows there).
  ASSERT_TRUE(qPr.isOpen());
  list->setCurrentRecord(RecordsOf(qPr, revoked).front());
  page.pgDatiPr->setCurrentWidget(page.find<QWidget>("tsPrElencoDosi"));
  DataGrid *doses = page.find<DataGrid>("dbGridPrDosi");
  ASSERT_GT(doses->data().rowCount(), 0);
  const QSet<QString> withDoses = productsOf(*doses);
  for (const QString &code : withDoses) EXPECT_TRUE(listed.contains(code)) << code.toStdString();
  EXPECT_GE(withDoses.size(), listed.size() - 2);
  EXPECT_TRUE(withDoses.contains(revoked));
  EXPECT_EQ(int(doses->data().root().children.size()), withDoses.size());
  EXPECT_EQ(ProductDataPages::currentProduct(page.data.qPrDosi), revoked);
  EXPECT_EQ(page.find<QLabel>("dbLbAvversita")->text(), "Carpocapsa");

  // The sheet of the revoked product: back on the list, then "Scheda".
  // Its composition and pictograms.
  page.pgDatiPr->setCurrentWidget(page.find<QWidget>("tsPrDatiElenco"));
  EXPECT_EQ(ProductDataPages::currentProduct(qPr), revoked);
  page.pgDatiPr->setCurrentWidget(page.find<QWidget>("tsPrDatiScheda"));
  ProductSheetPage *sheet = page.view->sheetPage;
  EXPECT_EQ(sheet->fieldLabel("Nome")->text(),
            qPr.recordValue(qPr.currentRecord(), "NomeCommercialeD").toString());
  EXPECT_FALSE(sheet->fieldLabel("NUM_REG")->text().isEmpty());
  EXPECT_TRUE(sheet->ImgPrSfRosso->isVisible());
  EXPECT_FALSE(sheet->ImgPrSfGiallo->isVisible());
  DataGrid *composition = page.find<DataGrid>("dbgComposizione");
  ASSERT_GT(composition->data().rowCount(), 0);
  const int substance = composition->data().columns().indexOf("dbgComposizioneSostanzaAttiva");
  const QString firstSubstance =
      composition->data().displayText(composition->data().recordAt(0), substance);
  EXPECT_FALSE(firstSubstance.isEmpty());
  EXPECT_TRUE(qPr.recordValue(qPr.currentRecord(), "Composizione")
                  .toString()
                  .startsWith(firstSubstance.section(" - ", 0, 0)));
  const int pictograms =
      archive->dm().ProductPictograms(revoked).split(',', Qt::SkipEmptyParts).size();
  int shown = 0;
  for (QLabel *image : sheet->imgPitt) shown += image->isVisible() && !image->pixmap().isNull();
  EXPECT_EQ(shown, std::min(pictograms, 5));

  // The sheet follows the list of the sheet page.
  DataGrid *sheetList = page.find<DataGrid>("dbgPrScheda");
  const std::vector<int> other = RecordsOf(qPr, revokedWithStocks);
  ASSERT_FALSE(other.empty());
  sheetList->setCurrentRecord(other.front());
  EXPECT_EQ(page.view->logic().sheet().productCode(), revokedWithStocks);
  EXPECT_TRUE(sheet->ImgPrSfGiallo->isVisible());
  EXPECT_FALSE(sheet->ImgPrSfRosso->isVisible());

  // "Reset Filtro": the list page again, nothing open, no status text.
  panel.actResetFiltroPr->trigger();
  EXPECT_EQ(page.pgDatiPr->currentWidget()->objectName(), "tsPrDatiElenco");
  EXPECT_FALSE(page.view->logic().sheet().isActive());
  EXPECT_EQ(page.find<QLabel>("sbDatiPrFiltro")->text(), "");
  for (QLabel *image : sheet->imgPitt) EXPECT_FALSE(image->isVisible());
  SetMessageHandler(previous);
}
