#include "fertilisers/widgets/FertiliserPage.h"

#include <QAction>
#include <QTabWidget>

#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "archives/widgets/DocumentOpeners.h"
#include "data/TDM.h"
#include "fertilisers/FertiliserPageData.h"
#include "fertilisers/widgets/FertiliserDataPagesView.h"
#include "fertilisers/widgets/FertiliserFilterPanel.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"
#include "windows/widgets/ArchivePage.h"

ArchivePageSpec FertiliserPage::ShellLayout() {
  using Pages = QList<QPair<QString, QString>>;
  return {
      "tsFertilizzanti",
      "Fertilizzanti",
      "Fertilizzanti",
      "dpFiltroFert",
      "Filtro Fertilizzanti",
      "dpDatiFert",
      "PanelFertTitolo",
      "pgDatiFert",
      Pages{
          {"tsFertDatiElenco", "Elenco"}, {"tsFertDatiScheda", "Scheda"}, {"tsFertTit", "Titoli"}}};
}

FertiliserPage::FertiliserPage(ArchivePage &shell, const PageContext &context)
    : ArchivePageInterface(shell) {
  setObjectName(QStringLiteral("FertiliserPage"));
  data = new FertiliserPageData(context.dm.ConnectionName(), this);
  filter = new FertiliserFilterPanel(*data, context.dm);
  installFilterPanel(filter, context);
  pages =
      new FertiliserDataPagesView(*data, *filter, shell.dataPages(), shell.pageStatusBar(), this);

  actCatalogoFert =
      shell.addToolBarAction(QStringLiteral("actCatalogoFert"), QStringLiteral("Catalogo"));
  actSegnalaFert = shell.addToolBarAction(QStringLiteral("actSegnalaFert"),
                                          QStringLiteral("Segnala un prodotto"));
  openCatalogue = [this](int fertiliserId) {
    OpenFertiliserCatalogue(fertiliserId, data->qFert.connectionName(), pages->pgDatiFert);
  };
  connect(actCatalogoFert, &QAction::triggered, this, &FertiliserPage::CatalogoFert);
  connect(actSegnalaFert, &QAction::triggered, this, &FertiliserPage::SegnalaFert);
}

void FertiliserPage::rebuildTree() {
  filter->actAggiornaTVFert->trigger();
}

void FertiliserPage::afterConnect() {
  data->titles.forgetValues();
}

void FertiliserPage::CatalogoFert() {
  if (!data->qFert.isOpen()) {
    MsgAttenzione(QStringLiteral("Nessun Fertilizzante selezionato."));
    return;
  }
  if (pages->pgDatiFert->currentWidget() == pages->tsFertTit) pages->followTitlesTable();
  const int record = data->qFert.currentRecord();
  if (record < 0 || !VarToBoolZ(data->qFert.recordValue(record, QStringLiteral("CATALOGO")))) {
    MsgAttenzione(QStringLiteral("Il prodotto non risulta a catalogo. Scheda non disponibile."));
    return;
  }
  if (openCatalogue) openCatalogue(data->currentFertiliser());
}

void FertiliserPage::SegnalaFert() {
  const QString form =
      InstallConfig::hasCurrent() ? InstallConfig::current().fertiliserReportForm : QString();
  if (IsBlank(form)) {
    MsgAttenzione(QStringLiteral("L'installazione non indica il modulo per le segnalazioni."));
    return;
  }
  OpenWithShell(form.trimmed());
}
