/*
 * Joins the page data, the filter panel and the data pages into one page of the shell and adds its
 * toolbar. Requests from other pages arrive as hand-offs: the page resets the filter, fills in the
 * controls, shows the list and triggers the same apply action a user would. Toolbar actions go the
 * other way, taking the current row of the list to another page, a document or a report.
 */
#include "mrl/widgets/LimitPage.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>

#include "Common/VEKUtils.h"
#include "data/TDM.h"
#include "mrl/LimitHandOffs.h"
#include "mrl/LimitPageData.h"
#include "mrl/widgets/LimitDataPagesView.h"
#include "mrl/widgets/LimitFilterPanel.h"
#include "reports/TdmStp.h"
#include "reports/widgets/ReportPreview.h"
#include "substances/widgets/SubstanceDocumentActions.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"

ArchivePageSpec LimitPage::ShellLayout() {
  using Pages = QList<QPair<QString, QString>>;
  // The names in this list have to match the ones LimitDataPagesView uses to find its pages in the
  // tab widget.
  return {"tsLmr",
          "LMR: livelli massimi di residui",
          "Lmr",
          "dpFiltroLmr",
          "Filtro LMR",
          "dpDatiLmr",
          "PanelLmrTitolo",
          "pgDatiLmr",
          Pages{{"tsElencoLMR", "Elenco LMR"},
                {"tsSchedaPV", "Scheda Prodotto Vegetale"},
                {"tsSchedaLMR", "Scheda LMR"}}};
}

LimitPage::LimitPage(ArchivePage &shell, const PageContext &context) : ArchivePageInterface(shell) {
  setObjectName(QStringLiteral("LimitPage"));
  // Created first because the panel and the data pages keep references to it.
  data = new LimitPageData(context.dm.ConnectionName(), this);
  // Created without a parent, unlike the data and the pages, and handed to installFilterPanel() on
  // the next line.
  filter = new LimitFilterPanel(*data, context.dm);
  installFilterPanel(filter, context);
  pages = new LimitDataPagesView(*data, *filter, shell.dataPages(), shell.pageStatusBar(), this);

  actSostanzaAttivaLmr = shell.addToolBarAction(QStringLiteral("actSostanzaAttivaLmr"),
                                                QStringLiteral("Sostanza Attiva"));
  actProdottiSALmr = shell.addToolBarAction(QStringLiteral("actProdottiSALmr"),
                                            QStringLiteral("Tutti i prodotti"));
  actDecreti = shell.addToolBarAction(QStringLiteral("actDecreti"), QStringLiteral("Normativa"));
  actDbPesticidi =
      shell.addToolBarAction(QStringLiteral("actDbPesticidi"), QStringLiteral("EU Pesticides DB"));
  actStampaLMR = shell.addToolBarAction(QStringLiteral("actStampaLMR"), QStringLiteral("Stampa"));
  actStampaLMR->setToolTip(QStringLiteral("Stampa LMR"));
  connect(actDecreti, &QAction::triggered, this, &LimitPage::Decreti);
  connect(actDbPesticidi, &QAction::triggered, this, &LimitPage::DbPesticidi);
  connect(actStampaLMR, &QAction::triggered, this, &LimitPage::StampaLMR);
  // This action and the next send the same current row and differ only in what the receiver should
  // do with it.
  connect(actSostanzaAttivaLmr, &QAction::triggered, this,
          [this] { substanceOfRow(SubstanceOfLimit::Then::Sheet); });
  connect(actProdottiSALmr, &QAction::triggered, this,
          [this] { substanceOfRow(SubstanceOfLimit::Then::AllProducts); });
}

void LimitPage::rebuildTree() {
  // Goes through the action, so a rebuild from outside takes the same path as one started from the
  // panel.
  filter->actAggiornaTvLmr->trigger();
}

void LimitPage::afterConnect() {
  data->forgetArchive();
}

bool LimitPage::takeHandOff(const PageHandOff &handOff) {
  if (const auto *rule = std::get_if<LimitsOfSubstanceOnCrop>(&handOff)) {
    // Comes first so that choices left from earlier work do not narrow the requested list.
    resetFilter();
    filter->setFromDisciplineRule(*rule);
    emit showRequested();
    // The list page is brought forward before the filter runs; with a sheet in front, applying
    // would open its record as well.
    pages->pgDatiLmr->setCurrentWidget(pages->tsElencoLMR);
    // The filter reads the controls when it runs, so this has to come after they are set.
    filter->applyAction()->trigger();
    return true;
  }
  const auto *limits = std::get_if<LimitsOfSubstance>(&handOff);
  // Returning false tells the caller that this kind of hand-off is not for this page, and nothing
  // has been changed by then.
  if (!limits) return false;
  showLimitsOfSubstance(*limits);
  return true;
}

void LimitPage::substanceOfRow(SubstanceOfLimit::Then then) {
  // Only a closed list is stopped here; an open one without a current row is still passed on.
  if (!data->qLmr.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessuna Sostanza Attiva selezionata."));
    return;
  }
  emit handOff(SubstanceOfLimitHandOff(then, data->qLmr));
}

QString LimitPage::currentValue(const char *field) const {
  if (!data->qLmr.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessuna Sostanza Attiva selezionata."));
    return {};
  }
  const int record = data->qLmr.currentRecord();
  // An open list without a current row gives an empty string and no message, unlike a closed one,
  // so callers can receive an empty value in both cases.
  return record < 0 ? QString()
                    : data->qLmr.recordValue(record, QString::fromLatin1(field)).toString();
}

void LimitPage::Decreti() {
  OpenRegulationDocument(currentValue("DecoPAd"));
}

void LimitPage::DbPesticidi() {
  OpenEuPesticidesPage(currentValue("CODICE_UE"));
}

void LimitPage::StampaLMR() {
  // Without the report module the action does nothing.
  if (!dmStp) return;
  // The report is passed as a function and reads the list and the filter lines when RunReport()
  // calls it.
  RunReport(
      *dmStp, [this] { return dmStp->actStampaLMR(data->qLmr, data->reportFilterLines()); },
      pages->pgDatiLmr);
}

void LimitPage::showLimitsOfSubstance(const LimitsOfSubstance &handOff) {
  resetFilter();
  // Only the substance is set; the plant-product controls stay as the reset left them, since this
  // hand-off names no crop.
  filter->cbPrincAtt_Lmr->setEditValue(handOff.substanceCode);
  emit showRequested();
  pages->pgDatiLmr->setCurrentWidget(pages->tsElencoLMR);
  filter->applyAction()->trigger();
}
