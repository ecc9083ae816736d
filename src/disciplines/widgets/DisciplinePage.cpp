/*
 * Assembles the disciplines page inside its shell and passes the current rule on to other pages.
 * The constructor creates the page data first, because the filter panel and the data pages take it
 * by reference, and then the toolbar. The product, substance and LMR actions read a row through
 * DisciplinePageData::substancesOf, build a hand-off from it and emit handOff. followPage switches
 * these actions on or off as the shown data page changes.
 */
#include "disciplines/widgets/DisciplinePage.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "Common/VEKUtils.h"
#include "data/TDM.h"
#include "disciplines/DisciplineHandOffs.h"
#include "disciplines/DisciplineListRules.h"
#include "disciplines/DisciplinePageData.h"
#include "disciplines/widgets/DisciplineDataPagesView.h"
#include "disciplines/widgets/DisciplineFilterPanel.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"

ArchivePageSpec DisciplinePage::ShellLayout() {
  using Pages = QList<QPair<QString, QString>>;
  // The values are matched to the fields of ArchivePageSpec by position, so their order matters.
  // In the page list each pair is a name followed by its caption.
  return {"tsDisciplinari",
          "Disciplinari",
          "Disciplinari",
          "dpFiltroDisc",
          "Filtro Disciplinari",
          "dpDatiDisc",
          "PanelDiscTitolo",
          "pgDatiDisc",
          Pages{{"tsDiscDatiElenco", "Elenco"},
                {"tsDiscNMaxTrattSa", "N. Max Tratt. Sostanza attiva"},
                {"tsDiscTrattXGrpSa", "N. Max Tratt. Gruppo Sostanze attive"},
                {"tsDiscConfrontoAvv", "Confronto per Avversità/Target"},
                {"tsDiscConfrontoPerColtura", "Confronto per Coltura"}}};
}

DisciplinePage::DisciplinePage(ArchivePage &shell, const PageContext &context)
    : ArchivePageInterface(shell), dm_(context.dm) {
  setObjectName(QStringLiteral("DisciplinePage"));
  // Parented to the page, so Qt deletes it together with the page.
  data = new DisciplinePageData(context.dm.ConnectionName(), this);
  filter = new DisciplineFilterPanel(*data, context.dm);
  installFilterPanel(filter, context);
  // The view takes both the data and the filter panel, so it is created after them.
  pages =
      new DisciplineDataPagesView(*data, *filter, shell.dataPages(), shell.pageStatusBar(), this);

  actDisc_Prodotti =
      shell.addToolBarAction(QStringLiteral("actDisc_Prodotti"), QStringLiteral("Prodotti"));
  actDisc_SA =
      shell.addToolBarAction(QStringLiteral("actDisc_SA"), QStringLiteral("Sostanze attive"));
  mnuLmrDisc = new QMenu(&shell);
  mnuLmrDisc->setObjectName(QStringLiteral("mnuLmrDisc"));
  actLMRDiscS1 = mnuLmrDisc->addAction(QStringLiteral("Sostanza attiva 1"));
  actLMRDiscS2 = mnuLmrDisc->addAction(QStringLiteral("Sostanza attiva 2"));
  actLMRDiscS3 = mnuLmrDisc->addAction(QStringLiteral("Sostanza attiva 3"));
  actLMRDiscS1->setObjectName(QStringLiteral("actLMRDiscS1"));
  actLMRDiscS2->setObjectName(QStringLiteral("actLMRDiscS2"));
  actLMRDiscS3->setObjectName(QStringLiteral("actLMRDiscS3"));
  btnSubEditaLmr = new QToolButton(&shell);
  btnSubEditaLmr->setObjectName(QStringLiteral("btnSubEditaLmr"));
  btnSubEditaLmr->setText(QStringLiteral("LMR"));
  btnSubEditaLmr->setMenu(mnuLmrDisc);
  // The button has no action of its own; a click opens the menu at once.
  btnSubEditaLmr->setPopupMode(QToolButton::InstantPopup);
  shell.toolBar()->addWidget(btnSubEditaLmr);
  // The page has no printed report: a disabled "Stampa" beside listed rules
  // only puzzles, so the action is kept (by its name) but not shown.
  actDisc_Stampa =
      shell.addToolBarAction(QStringLiteral("actDisc_Stampa"), QStringLiteral("Stampa"));
  actDisc_Stampa->setEnabled(false);
  actDisc_Stampa->setVisible(false);

  connect(actDisc_Prodotti, &QAction::triggered, this, &DisciplinePage::Disc_Prodotti);
  connect(actDisc_SA, &QAction::triggered, this, &DisciplinePage::Disc_SA);
  // The entries are filled each time the menu opens, so they name the substances of the row
  // current at that moment.
  connect(mnuLmrDisc, &QMenu::aboutToShow, this, &DisciplinePage::prepareLmrMenu);
  // The number is the position in the names and codes of DisciplineRowSubstances, the same order
  // prepareLmrMenu uses for the entries.
  connect(actLMRDiscS1, &QAction::triggered, this, [this] { LmrDisc(0); });
  connect(actLMRDiscS2, &QAction::triggered, this, [this] { LmrDisc(1); });
  connect(actLMRDiscS3, &QAction::triggered, this, [this] { LmrDisc(2); });
  connect(pages, &DisciplineDataPagesView::pageShown, this, &DisciplinePage::followPage);
}

void DisciplinePage::afterConnect() {
  data->forgetArchive();
}

// Gate for the product and substance actions: without rows it warns and returns false, so no row
// is read.
bool DisciplinePage::listed() {
  if (data->hasRows()) return true;
  MsgAttenzione(QStringLiteral("Nessuna Disciplinare Attivo selezionato."));
  return false;
}

void DisciplinePage::Disc_Prodotti() {
  if (!listed()) return;
  // The row comes from the list that pages gives as current, while the LMR actions always read
  // data->kDisc.
  const DisciplineRowSubstances row = DisciplinePageData::substancesOf(*pages->currentList());
  const QString connection = dm_.ConnectionName();
  // If building the hand-off throws, the error is shown and handOff is not emitted. The callback
  // holds connection by reference, so it is valid only during this call.
  try {
    emit handOff(ProductsOfDisciplineHandOff(
        row, data->kDisc, [&connection](const QString &substance, const QString &type) {
          return HasType(substance, type, connection);
        }));
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void DisciplinePage::Disc_SA() {
  if (!listed()) return;
  emit handOff(
      SubstancesOfDisciplineHandOff(DisciplinePageData::substancesOf(*pages->currentList())));
}

// Shows one entry per substance of the row. With the names "Rame", "Zolfo" and a blank, the first
// two entries appear under those names and the third is hidden.
void DisciplinePage::prepareLmrMenu() {
  const DisciplineRowSubstances row = DisciplinePageData::substancesOf(data->kDisc);
  QAction *entries[] = {actLMRDiscS1, actLMRDiscS2, actLMRDiscS3};
  for (int i = 0; i < 3; ++i) {
    entries[i]->setVisible(!IsBlank(row.names[i]));
    entries[i]->setText(row.names[i]);
  }
}

void DisciplinePage::LmrDisc(int substance) {
  // Needs only an open table, not a row count, and gives no warning. substance must be 0 to 2, as
  // it indexes codes directly.
  if (!data->kDisc.isOpen()) return;
  const DisciplineRowSubstances row = DisciplinePageData::substancesOf(data->kDisc);
  emit handOff(LimitsOfDisciplineHandOff(row.codes[substance], data->kDisc));
}

void DisciplinePage::followPage(QWidget *page) {
  // The group counts name no substance of their own.
  const bool rowActions = page != pages->tsDiscTrattXGrpSa;
  // Every page shown sets the state anew, so leaving the group page enables the actions again
  // without remembering an earlier state.
  for (QAction *action : {actDisc_Prodotti, actDisc_SA, actLMRDiscS1, actLMRDiscS2, actLMRDiscS3})
    action->setEnabled(rowActions);
  // The button is disabled along with its entries, so that the menu cannot be opened from it.
  btnSubEditaLmr->setEnabled(rowActions);
}
