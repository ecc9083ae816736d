#include "substances/widgets/SubstancePage.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>

#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "data/TDM.h"
#include "reports/TdmStp.h"
#include "reports/widgets/ReportPreview.h"
#include "reports/widgets/StpDialogs.h"
#include "substances/SubstanceHandOffs.h"
#include "substances/SubstancePageData.h"
#include "substances/widgets/SubstanceDataPagesView.h"
#include "substances/widgets/SubstanceDocumentActions.h"
#include "substances/widgets/SubstanceFilterPanel.h"
#include "substances/widgets/SubstanceSheetPage.h"
#include "windows/GridExport.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"

ArchivePageSpec SubstancePage::ShellLayout() {
  using Pages = QList<QPair<QString, QString>>;
  return {"tsSostanzeAttive",
          "Sostanze attive",
          "Sostanze Attive",
          "dpFiltroPa",
          "Filtro Sostanze Attive",
          "dpDatiPa",
          "PanelPaTitolo",
          "pgDatiPa",
          Pages{{"tsPaDatiElenco", "Elenco"}, {"tsPaDatiScheda", "Scheda"}}};
}

SubstancePage::SubstancePage(ArchivePage &shell, const PageContext &context)
    : ArchivePageInterface(shell), dm_(context.dm) {
  setObjectName(QStringLiteral("SubstancePage"));
  data = new SubstancePageData(context.dm.ConnectionName(), this);
  filter = new SubstanceFilterPanel(*data, context.dm);
  installFilterPanel(filter, context);
  pages =
      new SubstanceDataPagesView(*data, *filter, shell.dataPages(), shell.pageStatusBar(), this);

  const auto action = [&shell](const char *name, const QString &caption) {
    auto *a = new QAction(caption, &shell);
    a->setObjectName(QLatin1String(name));
    shell.toolBar()->addAction(a);
    return a;
  };
  actProdottiSingoli = action("actProdottiSingoli", QStringLiteral("Prodotti singoli"));
  actProdottiInMiscela = action("actProdottiInMiscela", QStringLiteral("Miscele"));
  actProdottiInMiscela->setToolTip(QStringLiteral("Prodotti in miscela"));
  actTuttiProdotti = action("actTuttiProdotti", QStringLiteral("Tutti i prodotti"));
  actLmrPr = action("actLmrPr", QStringLiteral("LMR"));
  actLmrPr->setToolTip(QStringLiteral("Apri LMR"));
  actDecreti = action("actDecreti", QStringLiteral("Normativa"));
  actDbPesticidi = action("actDbPesticidi", QStringLiteral("EU Pesticides DB"));
  actStampaPa = action("actStampaPa", QStringLiteral("Stampa"));
  actEsportaExcel = action("actEsportaExcel", QStringLiteral("Esporta Excel"));
  // Ctrl+Alt+E: the spreadsheet of the list while this page shows.
  actEsportaExcelSC = new QAction(QStringLiteral("Esporta Excel"), &shell);
  actEsportaExcelSC->setObjectName(QStringLiteral("actEsportaExcelSC"));
  actEsportaExcelSC->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
  actEsportaExcelSC->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  shell.addAction(actEsportaExcelSC);
  connect(actDecreti, &QAction::triggered, this, &SubstancePage::Decreti);
  connect(actDbPesticidi, &QAction::triggered, this, &SubstancePage::DbPesticidi);
  connect(actStampaPa, &QAction::triggered, this, &SubstancePage::StampaPa);
  connect(actEsportaExcel, &QAction::triggered, this, &SubstancePage::EsportaExcel);
  connect(actEsportaExcelSC, &QAction::triggered, this, &SubstancePage::EsportaExcel);
  connect(actLmrPr, &QAction::triggered, this, &SubstancePage::LmrPr);
  connect(actProdottiSingoli, &QAction::triggered, this,
          [this] { productsOfSubstance(ProductsOfSubstance::Mix::Alone); });
  connect(actProdottiInMiscela, &QAction::triggered, this,
          [this] { productsOfSubstance(ProductsOfSubstance::Mix::InMixture); });
  connect(actTuttiProdotti, &QAction::triggered, this,
          [this] { productsOfSubstance(ProductsOfSubstance::Mix::All); });
}

void SubstancePage::rebuildTree() {
  filter->actAggiornaTvPa->trigger();
}

void SubstancePage::setConsultationMode(int mode) {
  ArchivePageInterface::setConsultationMode(mode);
  pages->setConsultationMode(mode);
}

void SubstancePage::windowShown() {
  ArchivePageInterface::windowShown();
  pages->sheetPage->pgDatiSchedaPa->setCurrentWidget(pages->sheetPage->tsPAAspettiLeg);
}

bool SubstancePage::takeHandOff(const PageHandOff &handOff) {
  if (const auto *substances = std::get_if<SubstancesOfProduct>(&handOff)) {
    showSubstancesOfProduct(*substances);
    return true;
  }
  if (const auto *substance = std::get_if<SubstanceOfLimit>(&handOff)) {
    showSubstanceOfLimit(*substance);
    return true;
  }
  return false;
}

void SubstancePage::productsOfSubstance(ProductsOfSubstance::Mix mix) {
  if (!data->qPa.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessuna Sostanza Attiva selezionata."));
    return;
  }
  emit handOff(ProductsOfSubstanceHandOff(mix, data->currentSubstance(), filter->readState()));
}

void SubstancePage::showSubstancesOfProduct(const SubstancesOfProduct &handOff) {
  resetFilter();
  data->PendingCondition = handOff.conditionLines;
  data->PendingDescription = handOff.descriptionLines;
  emit showRequested();
  pages->pgDatiPa->setCurrentWidget(handOff.shown == SubstancesOfProduct::Shown::List
                                        ? pages->tsPaDatiElenco
                                        : pages->tsPaDatiScheda);
  filter->applyAction()->trigger();
}

void SubstancePage::LmrPr() {
  if (!data->qPa.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessuna Sostanza Attiva selezionata."));
    return;
  }
  emit handOff(LimitsOfSubstance{data->currentSubstance()});
}

// The current substance's value of a field; empty, after the guard's
// warning, when the list is not open.
QString SubstancePage::currentValue(const char *field) const {
  if (!data->qPa.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessuna Sostanza Attiva selezionata."));
    return {};
  }
  const int record = data->qPa.currentRecord();
  return record < 0 ? QString()
                    : data->qPa.recordValue(record, QString::fromLatin1(field)).toString();
}

void SubstancePage::Decreti() {
  OpenRegulationDocument(currentValue("DecodificaD"));
}

void SubstancePage::DbPesticidi() {
  OpenEuPesticidesPage(currentValue("CODICE_UE"));
}

void SubstancePage::StampaPa() {
  if (!dmStp) return;
  QWidget *parent = pages->pgDatiPa;
  if (pages->pgDatiPa->currentWidget() == pages->tsPaDatiScheda) {
    TfrmSelStpPa dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return;
    const bool all = dialog.choice() == 1;
    const TdmStp::SectionChoices sections = dialog.sections();
    RunReport(
        *dmStp,
        [&] {
          return all ? dmStp->StampaSchedePaTutte(data->qPa, sections)
                     : dmStp->StampaSchedaPaCorrente(data->qPa, sections);
        },
        parent);
    return;
  }
  TfrmStampaElencoPa dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return;
  const int form = dialog.choice();
  RunReport(
      *dmStp, [&] { return dmStp->StampaElencoPa(form, data->qPa, data->reportFilterLines()); },
      parent);
}

void SubstancePage::EsportaExcel() {
  if (pages->pgDatiPa->currentWidget() != pages->tsPaDatiElenco) return;
  if (!data->qPa.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessuna Sostanza Attiva selezionata."));
    return;
  }
  try {
    ExportGridToXlsWithTwins(
        pages->dbGridPa->data(),
        {{QStringLiteral("dbGridPaBIOLOGICO"), QStringLiteral("dbGridPaBio")},
         {QStringLiteral("dbGridPaUso"), QStringLiteral("dbGridPaUsoExcel")},
         {QStringLiteral("dbGridPaRevisioneEu"), QStringLiteral("dbGridPaRevisioneEuExcel")}},
        QStringLiteral("Sostanze Attive"), true, dm_.Cloud);
  } catch (const VekError &error) {
    MsgErrore(error.message());
  }
}

void SubstancePage::showSubstanceOfLimit(const SubstanceOfLimit &handOff) {
  resetFilter();
  filter->cbNomePa->setEditValue(handOff.substanceCode);
  if (handOff.then == SubstanceOfLimit::Then::Sheet) {
    emit showRequested();
    pages->pgDatiPa->setCurrentWidget(pages->tsPaDatiScheda);
    filter->applyAction()->trigger();
    return;
  }
  filter->applyAction()->trigger();
  actTuttiProdotti->trigger();
}
