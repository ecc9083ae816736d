#pragma once
// The page "Prodotti commerciali" for the widget tests: the filter panel
// and the data pages over the demo archive, put together as the frame puts
// them (page control with its three pages, status bar), in a shown window.
#include <QHBoxLayout>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

#include "products/ListDemoArchive.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductFilterPanel.h"

namespace listtest {

// The products page: the filter panel on the left, the data panel (page
// control and status bar) beside it.
struct ProductsPage {
  explicit ProductsPage(DemoArchive &archive) : data(archive.connectionName()) {
    auto *central = new QWidget(&window);
    pgDatiPr = new QTabWidget(central);
    pgDatiPr->setObjectName("pgDatiPr");
    for (const auto &[name, caption] :
         {std::pair{"tsPrDatiElenco", "Elenco"}, std::pair{"tsPrDatiScheda", "Scheda"},
          std::pair{"tsPrElencoDosi", "Dosi"}}) {
      auto *page = new QWidget(pgDatiPr);
      page->setObjectName(name);
      new QVBoxLayout(page);
      pgDatiPr->addTab(page, caption);
    }
    statusBar = new QStatusBar(central);
    statusBar->setObjectName("sbDatiPr");
    panel = new ProductFilterPanel(data, archive.dm(), central);
    view = std::make_unique<ProductDataPagesView>(data, archive.dm(), *panel, pgDatiPr, statusBar);
    auto *dataPanel = new QVBoxLayout;
    dataPanel->addWidget(pgDatiPr, 1);
    dataPanel->addWidget(statusBar);
    auto *layout = new QHBoxLayout(central);
    layout->addWidget(panel);
    layout->addLayout(dataPanel, 1);
    window.setCentralWidget(central);
    window.resize(1400, 900);
    window.show();
  }

  template <typename T>
  T *find(const char *name) {
    T *found = window.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  ProductPageData data;  // outlives the window that shows it
  QMainWindow window;
  QTabWidget *pgDatiPr;
  QStatusBar *statusBar;
  ProductFilterPanel *panel;
  std::unique_ptr<ProductDataPagesView> view;
};

}  // namespace listtest
