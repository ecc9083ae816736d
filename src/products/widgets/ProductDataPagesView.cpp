#include "products/widgets/ProductDataPagesView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "data/TDM.h"
#include "products/ProductListGrid.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductDosesPage.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductListPage.h"
#include "products/widgets/ProductMoaPanel.h"
#include "products/widgets/ProductSheetPage.h"
#include "windows/MessageSeam.h"

namespace {

void fill(QWidget *page, QWidget *content) {
  QLayout *layout = page->layout();
  if (!layout) layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
}

}  // namespace

ProductDataPagesView::ProductDataPagesView(ProductPageData &data, TDM &dm,
                                           ProductFilterPanel &filter, QTabWidget *pages,
                                           QStatusBar *sbDatiPr, QObject *parent)
    : QObject(parent), pgDatiPr(pages), data_(data), filter_(filter) {
  setObjectName(QStringLiteral("ProductDataPagesView"));
  // The calculated fields exist before any grid shows the lists.
  ProductListContext context;
  context.mixture = [this] {
    const ComboChoice first = filter_.ReadState().cbPrincAtt_Pr;
    return MixtureChoice{data_.GroupByMixture(), first.key, first.text};
  };
  TDM *module = &dm;
  context.pictograms = [module](const QString &code) { return module->ProductPictograms(code); };
  context.hPhrases = [module](const QString &code) { return module->ProductHPhrases(code); };
  logic_ = std::make_unique<ProductDataPages>(data, std::move(context));

  tsPrDatiElenco = dataPage(QStringLiteral("tsPrDatiElenco"), QStringLiteral("Elenco"));
  tsPrDatiScheda = dataPage(QStringLiteral("tsPrDatiScheda"), QStringLiteral("Scheda"));
  tsPrElencoDosi = dataPage(QStringLiteral("tsPrElencoDosi"), QStringLiteral("Dosi"));
  const QString connection = data.qPr.connectionName();
  listPage = new ProductListPage(data.qPr, connection, tsPrDatiElenco);
  fill(tsPrDatiElenco, listPage);
  sheetPage = new ProductSheetPage(data.qPr, logic_->Sheet(), tsPrDatiScheda);
  fill(tsPrDatiScheda, sheetPage);
  dosesPage = new ProductDosesPage(data.qPrDosi, connection, tsPrElencoDosi);
  fill(tsPrElencoDosi, dosesPage);

  pnOpz = new QWidget(pgDatiPr);
  pnOpz->setObjectName(QStringLiteral("pnOpz"));
  cbRicercaDosi = new QCheckBox(QStringLiteral("Attiva Visualizzazione Dosi"), pnOpz);
  cbRicercaDosi->setObjectName(QStringLiteral("cbRicercaDosi"));
  cbRicercaDosi->setChecked(filter_.DoseDisplay());
  auto *options = new QHBoxLayout(pnOpz);
  options->setContentsMargins(4, 0, 4, 0);
  options->addWidget(cbRicercaDosi);
  pgDatiPr->setCornerWidget(pnOpz, Qt::TopRightCorner);
  connect(cbRicercaDosi, &QCheckBox::toggled, &filter_, &ProductFilterPanel::DoseDisplayChanged);

  sbDatiPrFiltro = new QLabel(sbDatiPr);
  sbDatiPrFiltro->setObjectName(QStringLiteral("sbDatiPrFiltro"));
  dbLbAvversita = new QLabel(sbDatiPr);
  dbLbAvversita->setObjectName(QStringLiteral("dbLbAvversita"));
  sbDatiPr->addWidget(sbDatiPrFiltro, 1);
  sbDatiPr->addPermanentWidget(dbLbAvversita);
  connect(&filter_, &ProductFilterPanel::statusTextChanged, sbDatiPrFiltro, &QLabel::setText);

  filter_.SetListControls({listPage->dbGridPr, sheetPage->dbgPrScheda, dosesPage->dbGridPrDosi});
  connect(&data_, &ProductPageData::filterApplied, this, &ProductDataPagesView::FilterApplied);
  connect(&data_, &ProductPageData::filterReset, this, &ProductDataPagesView::FilterReset);
  connect(pgDatiPr, &QTabWidget::currentChanged, this, &ProductDataPagesView::PageChanged);
  for (MemTable *list :
       {static_cast<MemTable *>(&data_.qPr), static_cast<MemTable *>(&data_.qPrDosi)}) {
    connect(list, &MemTable::currentChanged, this, &ProductDataPagesView::UpdateAdversityName);
    connect(list, &MemTable::dataReset, this, &ProductDataPagesView::UpdateAdversityName);
  }
  // Closing a MoA table closes the other one too.
  connect(listPage->pnTabMoAPr, &ProductMoaPanel::closed, dosesPage->pnTabMoADosi, &QWidget::hide);
  connect(dosesPage->pnTabMoADosi, &ProductMoaPanel::closed, listPage->pnTabMoAPr, &QWidget::hide);
  connect(sheetPage, &ProductSheetPage::substanceActivated, this,
          &ProductDataPagesView::substanceActivated);
  connect(sheetPage, &ProductSheetPage::useNotesRequested, this,
          &ProductDataPagesView::useNotesRequested);
  previousPage_ = pgDatiPr->currentWidget();
}

ProductDataPagesView::~ProductDataPagesView() = default;

QWidget *ProductDataPagesView::dataPage(const QString &name, const QString &caption) {
  if (QWidget *page = pgDatiPr->findChild<QWidget *>(name)) return page;
  auto *page = new QWidget(pgDatiPr);
  page->setObjectName(name);
  new QVBoxLayout(page);
  pgDatiPr->addTab(page, caption);
  return page;
}

void ProductDataPagesView::SetConsultationMode(int mode) {
  consultationMode_ = mode;
  if (pgDatiPr->currentWidget() == tsPrDatiScheda) RefreshSheet();
}

void ProductDataPagesView::RefreshSheet() {
  try {
    logic_->Sheet().Refresh(consultationMode_);
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
  ShowSheetView();
}

void ProductDataPagesView::ShowSheetView() {
  sheetPage->dbgRiepilogoImpPr->expandAll();
  CopyGridSortOrder(listPage->dbGridPr->data(), sheetPage->dbgPrScheda->data());
  CopyGridColumnFilters(listPage->dbGridPr->data(), sheetPage->dbgPrScheda->data());
}

void ProductDataPagesView::PageChanged(int index) {
  QWidget *page = pgDatiPr->widget(index);
  const bool doseView = filter_.DoseDisplay();
  try {
    if (previousPage_ == tsPrElencoDosi && page != tsPrElencoDosi) logic_->DosePageLeft(doseView);
    previousPage_ = page;
    if (page == tsPrDatiElenco) {
      logic_->ListPageShown(doseView);
    } else if (page == tsPrDatiScheda) {
      logic_->SheetPageShown(consultationMode_);
      if (logic_->Sheet().IsActive()) ShowSheetView();
    } else if (page == tsPrElencoDosi) {
      logic_->DosePageShown(doseView);
    }
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
  UpdateAdversityName();
}

void ProductDataPagesView::FilterApplied(const ProductFilterResult &result) {
  GridData &list = listPage->dbGridPr->data();
  ApplyColumnVisibility(result.columnVisibility, {&list, &dosesPage->dbGridPrDosi->data()});
  list.clearColumnFilters();
  sheetPage->dbgPrScheda->data().clearColumnFilters();
  list.setGroupIndex(QStringLiteral("dbGridPrMiscela"), data_.GroupByMixture() ? 0 : -1);
  if (data_.GroupByMixture()) listPage->dbGridPr->expandAll();
}

void ProductDataPagesView::FilterReset() {
  logic_->Sheet().SetActive(false);
  pgDatiPr->setCurrentWidget(tsPrDatiElenco);
  sheetPage->HidePictograms();
  sbDatiPrFiltro->clear();
  UpdateAdversityName();
}

void ProductDataPagesView::UpdateAdversityName() {
  dbLbAvversita->setText(logic_->AdversityName(pgDatiPr->currentWidget() == tsPrElencoDosi));
}
