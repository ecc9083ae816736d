// A start with a registration number on the command line: the product's
// sheet shows filled, and the product filter then works as after any
// start. The window opens maximized, then as it was last closed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "Common/GridLayout.h"
#include "Common/IniFile.h"
#include "Common/widgets/DataGrid.h"
#include "frame_FrameFixture.h"
#include "products/ProductDataPages.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductPage.h"
#include "products/widgets/ProductSheetPage.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"

using frametest::Frame;

TEST(ProductStart, TheCommandLineProductShowsItsFilledSheetAndTheNextFilterWorks) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n", {"12345"});
  frame.start();
  auto *products = frame.window->ArchivePageOf<ProductPage>();
  ASSERT_TRUE(products);
  ProductDataPagesView *pages = products->pages;
  EXPECT_EQ(pages->pgDatiPr->currentWidget(), pages->tsPrDatiScheda);
  EXPECT_TRUE(pages->logic().sheet().isActive());
  EXPECT_EQ(pages->logic().sheet().productCode(), QStringLiteral("P1"));
  EXPECT_EQ(pages->sheetPage->fieldLabel(QStringLiteral("Nome"))->text(),
            QStringLiteral("Verderame"));
  EXPECT_EQ(pages->sheetPage->fieldLabel(QStringLiteral("NUM_REG"))->text(),
            QStringLiteral("12345"));

  // The user types a name and presses "Applica Filtro".
  ProductFilterPanel *filter = products->filter;
  filter->edRegPr->clear();
  filter->cbNomePr->lineEdit()->setText(QStringLiteral("Verderame"));
  QTest::mouseClick(filter->btnApplicaFiltroPr, Qt::LeftButton);
  EXPECT_TRUE(frame.shown.empty()) << frame.shown.front().text.toStdString();
  EXPECT_EQ(products->data->statusText(), QStringLiteral("Filtro applicato: Verderame"));
  ASSERT_EQ(products->data->qPr.recordCount(), 1);
  EXPECT_EQ(pages->logic().sheet().productCode(), QStringLiteral("P1"));
}

TEST(ProductStart, TheWindowOpensMaximizedThenAsItWasLastClosed) {
  QString settings;
  {
    Frame first("[Server]\nNomeServer=localhost\\RODAVU\n");
    EXPECT_TRUE(first.window->windowState() & Qt::WindowMaximized);
    // Also where nothing maximizes it, the window covers the screen's free
    // area.
    EXPECT_EQ(first.window->normalGeometry(),
              QGuiApplication::primaryScreen()->availableGeometry());
    first.window->setWindowState(Qt::WindowNoState);
    first.window->setGeometry(40, 50, 900, 600);
    first.window->close();
    settings = first.settingsText();
  }
  Frame again(settings);
  EXPECT_FALSE(again.window->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(again.window->geometry().size(), QSize(900, 600));
  EXPECT_TRUE(settings.contains(QStringLiteral("[Finestra]")));
}

TEST(ProductStart, At1200By800TheSheetShowsItsListAndCompositionAndThePanelKeepsItsWidth) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n");
  frame.start();
  frame.window->setWindowState(Qt::WindowNoState);
  frame.window->resize(1200, 800);
  auto *products = frame.window->ArchivePageOf<ProductPage>();
  ASSERT_TRUE(products);
  frame.window->pgCtrlMain->setCurrentWidget(frame.window->Page("tsProdotti"));
  ProductDataPagesView *pages = products->pages;
  QCoreApplication::processEvents();
  auto *dock = frame.window->Page("tsProdotti")->filterDock();
  const int panelWidth = dock->width();
  EXPECT_LE(panelWidth, 400);
  // Its controls fit: the tabs scroll only up and down.
  for (const char *tab : {"tsfPrPrincipale", "tsfPrClpMoa", "tsfPrScadAltriTest"}) {
    auto *area = dock->findChild<QScrollArea *>(tab);
    ASSERT_TRUE(area) << tab;
    EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width()) << tab;
  }

  pages->pgDatiPr->setCurrentWidget(pages->tsPrDatiScheda);
  QCoreApplication::processEvents();
  // The side list shows its name column whole, the composition its
  // substance, percentage and grams per litre.
  DataGrid *list = pages->sheetPage->dbgPrScheda;
  EXPECT_GE(list->width(), GridVisibleWidth(list->data()));
  DataGrid *composition = pages->sheetPage->dbgComposizione;
  int columns = 0;
  for (const char *name : {"SostanzaAttiva", "PERCENTUALE", "GRAMMI_LITRO"})
    columns += composition->column(QStringLiteral("dbgComposizione") + name)->width;
  EXPECT_GE(composition->view()->viewport()->width(), columns);

  pages->pgDatiPr->setCurrentWidget(pages->tsPrDatiElenco);
  QCoreApplication::processEvents();
  EXPECT_EQ(dock->width(), panelWidth) << "the panel keeps its width after the sheet";
}
