// A start with a registration number on the command line: the product's
// sheet shows filled, and the product filter then works as after any
// start. The window opens maximized, then as it was last closed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "Common/IniFile.h"
#include "frame_FrameFixture.h"
#include "products/ProductDataPages.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductPage.h"
#include "products/widgets/ProductSheetPage.h"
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
