#include "products/widgets/ProductPage.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>

#include "Common/VekError.h"
#include "data/QueryParams.h"
#include "data/TDM.h"
#include "products/ProductDataPages.h"
#include "products/ProductHandOffs.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductFilterPanel.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"

ProductPage::ProductPage(ArchivePage &shell, const PageContext &context)
    : ArchivePageInterface(shell) {
  setObjectName(QStringLiteral("ProductPage"));
  data = new ProductPageData(context.dm.ConnectionName(), this);
  filter = new ProductFilterPanel(*data, context.dm);
  installFilterPanel(filter, context);
  pages = new ProductDataPagesView(*data, context.dm, *filter, shell.dataPages(),
                                   shell.pageStatusBar(), this);

  actSostanzeAttivePr = new QAction(QStringLiteral("Sostanze attive"), &shell);
  actSostanzeAttivePr->setObjectName(QStringLiteral("actSostanzeAttivePr"));
  shell.toolBar()->addAction(actSostanzeAttivePr);
  connect(actSostanzeAttivePr, &QAction::triggered, this, &ProductPage::SostanzeAttivePr);
  // A double click on a component of the sheet does the same.
  connect(pages, &ProductDataPagesView::substanceActivated, this, &ProductPage::SostanzeAttivePr);
}

void ProductPage::rebuildTree() {
  filter->actAggiornaTvPr->trigger();
}

void ProductPage::setConsultationMode(int mode) {
  ArchivePageInterface::setConsultationMode(mode);
  pages->setConsultationMode(mode);
}

bool ProductPage::takeHandOff(const PageHandOff &handOff) {
  if (const auto *substance = std::get_if<ProductsOfSubstance>(&handOff)) {
    showProductsOfSubstance(*substance);
    return true;
  }
  if (const auto *product = std::get_if<ProductByRegistration>(&handOff)) {
    showProductByRegistration(product->registrationNumber);
    return true;
  }
  return false;
}

void ProductPage::SostanzeAttivePr() {
  if (!data->qPr.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessun Prodotto selezionato."));
    return;
  }
  SqlQuery &composition = pages->logic().sheet().qComposizione;
  try {
    if (!composition.isOpen())
      OpenWithParams(composition, {{QStringLiteral("COD_PRODOTTO"),
                                    ProductDataPages::currentProduct(data->qPr)}});
  } catch (const VekError &error) {
    MsgErrore(error.message());
    return;
  }
  composition.first();
  emit handOff(SubstancesOfProductHandOff(composition));
}

void ProductPage::showProductsOfSubstance(const ProductsOfSubstance &handOff) {
  resetFilter();
  filter->setFromSubstance(handOff);
  emit showRequested();
  filter->applyAction()->trigger();
}

void ProductPage::showProductByRegistration(const QString &registrationNumber) {
  resetFilter();
  filter->edRegPr->setText(registrationNumber);
  emit showRequested();
  pages->pgDatiPr->setCurrentWidget(pages->tsPrDatiScheda);
  filter->applyAction()->trigger();
}
