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
#include "Common/widgets/DataGridParts.h"
#include "data/TDM.h"
#include "products/ProductListGrid.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductDosesPage.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductListPage.h"
#include "products/widgets/ProductSheetPage.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/MoaPanel.h"
#include "windows/widgets/PageControls.h"

namespace {

const QString kDoseViewOffHint = QStringLiteral(
    "Le dosi si vedono con \"Attiva Visualizzazione Dosi\" spuntato, qui in alto "
    "a destra: spuntarlo per vedere le dosi dei prodotti filtrati.");

}  // namespace

ProductDataPagesView::ProductDataPagesView(ProductPageData &data, TDM &dm,
                                           ProductFilterPanel &filter, QTabWidget *pages,
                                           QStatusBar *sbDatiPr, QObject *parent)
    : QObject(parent), pgDatiPr(pages), data_(data), filter_(filter) {
  setObjectName(QStringLiteral("ProductDataPagesView"));
  // The calculated fields exist before any grid shows the lists.
  ProductListContext context;
  context.mixture = [this] {
    const ComboChoice first = filter_.readState().cbPrincAtt_Pr;
    return MixtureChoice{data_.groupByMixture(), first.key, first.text};
  };
  TDM *module = &dm;
  context.pictograms = [module](const QString &code) { return module->ProductPictograms(code); };
  context.hPhrases = [module](const QString &code) { return module->ProductHPhrases(code); };
  logic_ = std::make_unique<ProductDataPages>(data, std::move(context));

  tsPrDatiElenco = DataPage(pgDatiPr, QStringLiteral("tsPrDatiElenco"), QStringLiteral("Elenco"));
  tsPrDatiScheda = DataPage(pgDatiPr, QStringLiteral("tsPrDatiScheda"), QStringLiteral("Scheda"));
  tsPrElencoDosi = DataPage(pgDatiPr, QStringLiteral("tsPrElencoDosi"), QStringLiteral("Dosi"));
  const QString connection = data.qPr.connectionName();
  listPage = new ProductListPage(data.qPr, connection, tsPrDatiElenco);
  FillDataPage(tsPrDatiElenco, listPage);
  sheetPage = new ProductSheetPage(data.qPr, logic_->sheet(), tsPrDatiScheda);
  FillDataPage(tsPrDatiScheda, sheetPage);
  dosesPage = new ProductDosesPage(data.qPrDosi, connection, tsPrElencoDosi);
  FillDataPage(tsPrElencoDosi, dosesPage);

  pnOpz = new QWidget(pgDatiPr);
  pnOpz->setObjectName(QStringLiteral("pnOpz"));
  cbRicercaDosi = new QCheckBox(QStringLiteral("Attiva Visualizzazione Dosi"), pnOpz);
  cbRicercaDosi->setObjectName(QStringLiteral("cbRicercaDosi"));
  cbRicercaDosi->setChecked(filter_.doseDisplay());
  auto *options = new QHBoxLayout(pnOpz);
  options->setContentsMargins(4, 0, 4, 0);
  options->addWidget(cbRicercaDosi);
  pgDatiPr->setCornerWidget(pnOpz, Qt::TopRightCorner);
  // Switching the doses on runs the same filter again: the product the user
  // was on stays the current one (and its doses show on "Dosi").
  connect(cbRicercaDosi, &QCheckBox::toggled, this,
          [this] { productBeforeRerun_ = ProductDataPages::currentProduct(data_.qPr); });
  connect(cbRicercaDosi, &QCheckBox::toggled, &filter_, &ProductFilterPanel::doseDisplayChanged);
  connect(cbRicercaDosi, &QCheckBox::toggled, this, [this] { productBeforeRerun_.clear(); });
  // Without the dose view the page "Dosi" stays empty: the grid says why.
  auto *doseView = qobject_cast<GridTreeView *>(dosesPage->dbGridPrDosi->view());
  const auto showDoseHint = [doseView](bool doses) {
    if (doseView) doseView->setEmptyText(doses ? QString() : kDoseViewOffHint);
  };
  showDoseHint(cbRicercaDosi->isChecked());
  connect(cbRicercaDosi, &QCheckBox::toggled, this, showDoseHint);

  sbDatiPrFiltro = AddStatusText(sbDatiPr, QStringLiteral("sbDatiPrFiltro"));
  dbLbAvversita = new QLabel(sbDatiPr);
  dbLbAvversita->setObjectName(QStringLiteral("dbLbAvversita"));
  sbDatiPr->addPermanentWidget(dbLbAvversita);
  connect(&filter_, &ProductFilterPanel::statusTextChanged, sbDatiPrFiltro, &QLabel::setText);

  filter_.setListControls({listPage->dbGridPr, sheetPage->dbgPrScheda, dosesPage->dbGridPrDosi});
  connect(&data_, &ProductPageData::filterApplied, this, &ProductDataPagesView::onFilterApplied);
  connect(&data_, &ProductPageData::filterReset, this, &ProductDataPagesView::onFilterReset);
  connect(pgDatiPr, &QTabWidget::currentChanged, this, &ProductDataPagesView::pageChanged);
  for (MemTable *list :
       {static_cast<MemTable *>(&data_.qPr), static_cast<MemTable *>(&data_.qPrDosi)}) {
    connect(list, &MemTable::currentChanged, this, &ProductDataPagesView::updateAdversityName);
    connect(list, &MemTable::dataReset, this, &ProductDataPagesView::updateAdversityName);
  }
  connect(sheetPage, &ProductSheetPage::substanceActivated, this,
          &ProductDataPagesView::substanceActivated);
  connect(sheetPage, &ProductSheetPage::useNotesRequested, this,
          &ProductDataPagesView::useNotesRequested);
  previousPage_ = pgDatiPr->currentWidget();
}

ProductDataPagesView::~ProductDataPagesView() = default;

void ProductDataPagesView::setConsultationMode(int mode) {
  consultationMode_ = mode;
  if (pgDatiPr->currentWidget() == tsPrDatiScheda) refreshSheet();
}

void ProductDataPagesView::refreshSheet() {
  try {
    logic_->sheet().refresh(consultationMode_);
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
  showSheetView();
}

void ProductDataPagesView::showSheetView() {
  sheetPage->dbgRiepilogoImpPr->expandAll();
  CopyGridSortOrder(listPage->dbGridPr->data(), sheetPage->dbgPrScheda->data());
  CopyGridColumnFilters(listPage->dbGridPr->data(), sheetPage->dbgPrScheda->data());
}

void ProductDataPagesView::pageChanged(int index) {
  QWidget *page = pgDatiPr->widget(index);
  const bool doseView = filter_.doseDisplay();
  try {
    if (previousPage_ == tsPrElencoDosi && page != tsPrElencoDosi) logic_->dosePageLeft(doseView);
    previousPage_ = page;
    if (page == tsPrDatiElenco) {
      logic_->listPageShown(doseView);
    } else if (page == tsPrDatiScheda) {
      logic_->sheetPageShown(consultationMode_);
      if (logic_->sheet().isActive()) showSheetView();
    } else if (page == tsPrElencoDosi) {
      logic_->dosePageShown(doseView);
    }
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
  updateAdversityName();
}

void ProductDataPagesView::onFilterApplied(const ProductFilterResult &result) {
  GridData &list = listPage->dbGridPr->data();
  ShowFilterColumns(result.columns, list, dosesPage->dbGridPrDosi->data());
  list.clearColumnFilters();
  sheetPage->dbgPrScheda->data().clearColumnFilters();
  list.setGroupIndex(QStringLiteral("dbGridPrMiscela"), data_.groupByMixture() ? 0 : -1);
  if (data_.groupByMixture()) listPage->dbGridPr->expandAll();
  if (!productBeforeRerun_.isEmpty() &&
      ProductDataPages::locateProduct(data_.qPr, productBeforeRerun_) &&
      pgDatiPr->currentWidget() == tsPrElencoDosi) {
    try {
      logic_->dosePageShown(filter_.doseDisplay());
    } catch (const VekError &error) {
      MsgErrore(error.message());
    }
  }
  // On the sheet page the sheet opens for the listed product at once.
  if (pgDatiPr->currentWidget() == tsPrDatiScheda && !logic_->sheet().isActive()) {
    try {
      logic_->sheetPageShown(consultationMode_);
    } catch (const VekError &error) {
      MsgErrore(error.message());
    }
    if (logic_->sheet().isActive()) showSheetView();
  }
}

void ProductDataPagesView::onFilterReset() {
  logic_->sheet().setActive(false);
  pgDatiPr->setCurrentWidget(tsPrDatiElenco);
  sheetPage->hidePictograms();
  sbDatiPrFiltro->clear();
  updateAdversityName();
}

void ProductDataPagesView::updateAdversityName() {
  dbLbAvversita->setText(logic_->adversityName(pgDatiPr->currentWidget() == tsPrElencoDosi));
}
