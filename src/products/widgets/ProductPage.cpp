/*
 * Joins the product data, the filter panel and the data pages into one page of the main window and
 * runs its toolbar commands. The data is created first, then the panel, then the views, because
 * each takes references to what came before. Requests from other pages reset the filter, fill its
 * controls, ask for the page to be shown and then apply the filter. Several commands first check
 * which data page is in front, since that decides whether they work on the product list, the sheet
 * or the dose list.
 */
#include "products/widgets/ProductPage.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolBar>

#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "archives/widgets/DocumentOpeners.h"
#include "data/QueryParams.h"
#include "data/TDM.h"
#include "products/EmergencyUses.h"
#include "products/ProductDataPages.h"
#include "products/ProductExport.h"
#include "products/ProductHandOffs.h"
#include "products/ProductPageData.h"
#include "products/ProductSheetPrint.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductDosesPage.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductListPage.h"
#include "reports/TdmStp.h"
#include "reports/widgets/ReportPreview.h"
#include "reports/widgets/StpDialogs.h"
#include "windows/GridExport.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/FilterRun.h"
#include "windows/widgets/LookupCombo.h"

// Static because the layout is needed before a page object exists: the constructor already
// receives the finished shell.
ArchivePageSpec ProductPage::ShellLayout() {
  using Pages = QList<QPair<QString, QString>>;
  return {
      "tsProdotti",
      "Prodotti commerciali",
      "Prodotti",
      "dpFiltroPr",
      "Filtro Prodotti",
      "dpDatiPr",
      "PanelPrTitolo",
      "pgDatiPr",
      Pages{
          {"tsPrDatiElenco", "Elenco"}, {"tsPrDatiScheda", "Scheda"}, {"tsPrElencoDosi", "Dosi"}}};
}

ProductPage::ProductPage(ArchivePage &shell, const PageContext &context)
    : ArchivePageInterface(shell), dm_(context.dm) {
  setObjectName(QStringLiteral("ProductPage"));
  data = new ProductPageData(context.dm.ConnectionName(), this);
  filter = new ProductFilterPanel(*data, context.dm);
  installFilterPanel(filter, context);
  pages = new ProductDataPagesView(*data, context.dm, *filter, shell.dataPages(),
                                   shell.pageStatusBar(), this);

  // The toolbar "Prodotti", in its order; the tutorial is added last by the
  // main window.
  actEtichettaPr =
      shell.addToolBarAction(QStringLiteral("actEtichettaPr"), QStringLiteral("Etichetta"));
  actCatalogoPr =
      shell.addToolBarAction(QStringLiteral("actCatalogoPr"), QStringLiteral("Catalogo e SDS"));
  actLinkUsiEmergenza = shell.addToolBarAction(QStringLiteral("actLinkUsiEmergenza"),
                                               QStringLiteral("Link Usi Emergenza"));
  actSostanzeAttivePr = shell.addToolBarAction(QStringLiteral("actSostanzeAttivePr"),
                                               QStringLiteral("Sostanze attive"));
  actStampaPr = shell.addToolBarAction(QStringLiteral("actStampaPr"), QStringLiteral("Stampa"));
  actEsporta = shell.addToolBarAction(QStringLiteral("actEsporta"), QStringLiteral("Esporta"));
  actEsportaExcel =
      shell.addToolBarAction(QStringLiteral("actEsportaExcel"), QStringLiteral("Esporta Excel"));
  connect(actEtichettaPr, &QAction::triggered, this, &ProductPage::EtichettaPr);
  connect(actCatalogoPr, &QAction::triggered, this, &ProductPage::CatalogoPr);
  connect(actLinkUsiEmergenza, &QAction::triggered, this, &ProductPage::LinkUsiEmergenza);
  connect(actSostanzeAttivePr, &QAction::triggered, this, &ProductPage::SostanzeAttivePr);
  connect(actStampaPr, &QAction::triggered, this, &ProductPage::StampaPr);
  connect(actEsporta, &QAction::triggered, this, &ProductPage::Esporta);
  connect(actEsportaExcel, &QAction::triggered, this, &ProductPage::EsportaExcel);
  // A double click on a component of the sheet does the same.
  connect(pages, &ProductDataPagesView::substanceActivated, this, &ProductPage::SostanzeAttivePr);
}

void ProductPage::rebuildTree() {
  // Goes through the panel's action, so a rebuild asked for by the window and one started by the
  // user take the same path.
  filter->actAggiornaTvPr->trigger();
}

void ProductPage::afterConnect() {
  pages->logic().calc().details().clear();
}

void ProductPage::setConsultationMode(int mode) {
  ArchivePageInterface::setConsultationMode(mode);
  pages->setConsultationMode(mode);
}

// Returns true only for the three kinds of request handled here; with any other kind nothing is
// touched and false tells the caller so.
bool ProductPage::takeHandOff(const PageHandOff &handOff) {
  if (const auto *substance = std::get_if<ProductsOfSubstance>(&handOff)) {
    showProductsOfSubstance(*substance);
    return true;
  }
  if (const auto *product = std::get_if<ProductByRegistration>(&handOff)) {
    showProductByRegistration(product->registrationNumber);
    return true;
  }
  if (const auto *rule = std::get_if<ProductsOfDiscipline>(&handOff)) {
    // The reset has to come first: setFromDiscipline() skips the crop and the adversity when the
    // rule does not ask for them, so values of an earlier filter would otherwise narrow the
    // result.
    resetFilter();
    filter->setFromDiscipline(*rule);
    emit showRequested();
    filter->applyAction()->trigger();
    return true;
  }
  return false;
}

void ProductPage::EtichettaPr() {
  // This test concerns the product list even when the dose page is in front; with the list closed,
  // no label is opened from either page.
  if (!data->qPr.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessun Prodotto selezionato."));
    return;
  }
  // On the page "Dosi" the dose row says which product's label.
  const bool doses = pages->pgDatiPr->currentWidget() == pages->tsPrElencoDosi &&
                     data->qPrDosi.isOpen() && data->qPrDosi.currentRecord() >= 0;
  // The cast gives both branches the common type MemTable, so the reference binds to the chosen
  // table itself and no copy is made.
  const MemTable &list = doses ? static_cast<const MemTable &>(data->qPrDosi) : data->qPr;
  const int record = list.currentRecord();
  // Without a current record the number stays empty and is still passed on to the opener.
  const QString numReg =
      record >= 0 ? list.recordValue(record, QStringLiteral("NUM_REG")).toString() : QString();
  OpenEtichetta(LabelNumber(numReg), pages->pgDatiPr);
}

void ProductPage::LinkUsiEmergenza() {
  // Without a loaded configuration the site is blank. The year is taken at each click, so a
  // program left running over New Year asks for the new year's page.
  const QString site =
      InstallConfig::hasCurrent() ? InstallConfig::current().publisherSite : QString();
  OpenWithShell(EmergencyUsesAddress(site, QDate::currentDate().year()));
}

void ProductPage::StampaPr() {
  // The page in front selects the report. The dose page answers with its message before the report
  // module is tested, so the message appears even when no module is set.
  QWidget *shown = pages->pgDatiPr->currentWidget();
  if (shown == pages->tsPrElencoDosi) {
    MsgAttenzione(QStringLiteral("Stampa attualmente non disponibile"));
    return;
  }
  if (!dmStp) return;
  QWidget *parent = pages->pgDatiPr;
  if (shown == pages->tsPrDatiScheda) {
    TfrmSelStpPr dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return;
    ProductSheet &sheet = pages->logic().sheet();
    // Choice 0 prints the sheet as it is loaded now; any other choice prints through a walk that
    // is given the product list and this same sheet object.
    if (dialog.choice() == 0) {
      RunReport(
          *dmStp, [&] { return dmStp->actStampaSchedaPr(SheetTablesOf(sheet)); }, parent);
      return;
    }
    TDM *module = &dm_;
    // The walk is a local object and the report lambda holds it by reference, so the lambda must
    // not be kept beyond this block. The two callbacks copy the module pointer and therefore do
    // not need the page.
    ProductSheetPrintWalk walk(
        data->qPr, sheet, dm_.ConnectionName(),
        [module](const QString &code) { return module->ProductPictograms(code); },
        [module](const QString &code) { return module->ProductHPhrases(code); });
    RunReport(
        *dmStp, [&] { return dmStp->actStpMultiSchedaPr(walk); }, parent);
    return;
  }
  // Reached for any page other than the sheet and the doses, in practice the list.
  TfrmStampaElencoPr dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return;
  const int form = dialog.choice();
  RunReport(
      *dmStp,
      [&] {
        return dmStp->StampaElencoPr(form, data->qPr, data->reportFilterLines(),
                                     filter->cbTipoComp->displayText());
      },
      parent);
}

void ProductPage::Esporta() {
  // Only the list and the dose list go out as text.
  QWidget *shown = pages->pgDatiPr->currentWidget();
  const bool doses = shown == pages->tsPrElencoDosi;
  // On the sheet the command ends silently, without a message.
  if (!doses && shown != pages->tsPrDatiElenco) return;
  // The rows go out in the order the grid shows them.
  const GridData &grid =
      (doses ? pages->dosesPage->dbGridPrDosi : pages->listPage->dbGridPr)->data();
  // recordAt() turns a displayed row into its record number in the table. If the grid shows
  // records 2, 0, 1 from top to bottom, the vector holds 2, 0, 1 and the file follows that order,
  // whatever order the table has.
  std::vector<int> records;
  for (int row = 0; row < grid.rowCount(); ++row) records.push_back(grid.recordAt(row));
  // The crop expiry is exported only with the product list and only while its column exists and is
  // visible, so the pointer is tested before it is used.
  const GridColumn *cropExpiry = grid.column(QStringLiteral("dbGridPrSCADENZA_IMP"));
  ExportProductList(
      doses ? ListExport::Doses : ListExport::Products,
      doses ? static_cast<const MemTable &>(data->qPrDosi) : data->qPr, dm_.ConnectionName(),
      [] { return std::make_shared<SqlWaitCursor>(); }, records,
      !doses && cropExpiry && cropExpiry->visible);
}

void ProductPage::EsportaExcel() {
  // Only the list grid can become a spreadsheet; on the other pages the command does nothing.
  if (pages->pgDatiPr->currentWidget() != pages->tsPrDatiElenco) return;
  if (!data->qPr.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessun Prodotto selezionato."));
    return;
  }
  try {
    // The use and organic columns show icons in the grid, so each is paired with a twin column
    // meant for the spreadsheet.
    ExportGridToXlsWithTwins(pages->listPage->dbGridPr->data(),
                             {{QStringLiteral("dbGridPrUso"), QStringLiteral("dbGridPrUsoExcel")},
                              {QStringLiteral("dbGridPrBIO"), QStringLiteral("dbGridPrBioExcel")}},
                             QStringLiteral("Prodotti"), true, dm_.Cloud);
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
}

void ProductPage::CatalogoPr() {
  // A closed list and an open one without a current row both give -1, so one test and one message
  // serve both cases.
  const int record = data->qPr.isOpen() ? data->qPr.currentRecord() : -1;
  if (record < 0) {
    MsgAttenzione(QStringLiteral("Nessun Prodotto selezionato."));
    return;
  }
  // A null value converts to false, so a product with no entry in this field counts as not on
  // sale.
  if (!data->qPr.recordValue(record, QStringLiteral("IN_VENDITA")).toBool()) {
    MsgAttenzione(QStringLiteral("Il prodotto non risulta a catalogo. Scheda non disponibile."));
    return;
  }
  OpenProductCatalogue(ProductDataPages::currentProduct(data->qPr), pages->pgDatiPr);
}

void ProductPage::SostanzeAttivePr() {
  if (!data->qPr.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessun Prodotto selezionato."));
    return;
  }
  const bool dosePage = pages->pgDatiPr->currentWidget() == pages->tsPrElencoDosi;
  SubstancesOfProduct substances;
  // Only the reading of the substances is inside the try block. The signal is emitted after it, so
  // an error raised by a receiver is not reported as a failure of this page, and nothing is
  // emitted when reading fails.
  try {
    ProductDataPages &logic = pages->logic();
    // The flag tells the page logic whether the dose page is in front, so that it can pick the
    // product to act on.
    substances = logic.sheet().substancesOf(logic.actionProduct(dosePage));
  } catch (const VekError &error) {
    MsgErrore(error.message());
    return;
  }
  emit handOff(substances);
}

void ProductPage::showProductsOfSubstance(const ProductsOfSubstance &handOff) {
  // The panel is reset before it is filled because the hand-off sets only some of the controls,
  // and the filter is applied last because it reads whatever they hold at that moment.
  resetFilter();
  filter->setFromSubstance(handOff);
  emit showRequested();
  filter->applyAction()->trigger();
}

void ProductPage::showProductByRegistration(const QString &registrationNumber) {
  resetFilter();
  // After the reset the registration number is the only criterion this method sets.
  filter->edRegPr->setText(registrationNumber);
  emit showRequested();
  // The sheet is brought to the front before the filter runs, so the product found appears there
  // and not in the list.
  pages->pgDatiPr->setCurrentWidget(pages->tsPrDatiScheda);
  filter->applyAction()->trigger();
}
