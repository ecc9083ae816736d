/*
 * Builds the filter controls for the limit list and turns them into a state that the page data
 * applies. Most controls are bound to a member of the state, and the bindings read and reset them
 * together. The plant-product tree works through a table owned by the page data: the search box
 * and the tree move its current node, and the label and the state read it back. Construction
 * creates the controls first, then their lookup sources, then the signals, and lastly sets the
 * dependent controls once by hand.
 */
#include "mrl/widgets/LimitFilterPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "data/TDM.h"
#include "data/UseTree.h"
#include "mrl/LimitFilterComposer.h"
#include "mrl/LimitPageData.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/UseTreeView.h"

using S = LimitFilterState;

LimitFilterPanel::LimitFilterPanel(LimitPageData &data, TDM &dm, QWidget *parent)
    : FilterPanelBase(
          FilterPanelNames::Of(QStringLiteral("LimitFilterPanel"), QStringLiteral("Lmr"),
                               QStringLiteral("Lmr"), QStringLiteral("Lmr")),
          parent),
      data_(data),
      dm_(dm) {
  // Must come before connectHandlers(), which connects to the apply action through this pointer.
  takeParts(actApplicaFiltroLmr, actResetFiltroLmr, btnApplicaFiltroLmr, btnResetLmr, pgFiltroLmr);
  actAggiornaTvLmr = addPanelAction(QStringLiteral("actAggiornaTvLmr"), QStringLiteral("Aggiorna"));
  // createMainTab() creates the combos and the tree that the lines below give their sources to, so
  // it has to run before them.
  addFilterTab(createMainTab(), QStringLiteral("tsFiltroLmrPrincipale"),
               QStringLiteral("Principale"));
  addFilterTab(new QWidget, QStringLiteral("tsFiltroLmrAltri"), QStringLiteral("Altri Filtri"));
  followStatusText(data_.run());

  // Each source names two fields: the code, which becomes the edit value, and the text shown for
  // it.
  cbPrincAtt_Lmr->setListSource(&dm_.kPrincAtt, QStringLiteral("CODICE"),
                                QStringLiteral("DecodificaD"));
  cbTipologiaLmr->setListSource(&dm_.Lookup(QStringLiteral("Tipologie")),
                                QStringLiteral("COD_TIPO"), QStringLiteral("DECODIFICA"));
  cbGruppiChimiciLmr->setListSource(&dm_.Lookup(QStringLiteral("GruppiChimici")),
                                    QStringLiteral("COD_GRUPPOCHIMICO"),
                                    QStringLiteral("DECODIFICA"));
  // The view and the page data share this one table, so a node chosen in the view is the one
  // readState() finds.
  TvLmr->setTable(&data_.TmpTvLmr);

  connectHandlers();
  // Run once by hand, since no signal has fired yet: without it the tree and search box could be
  // enabled while the box is off.
  FiltroProdVegeLmrChange();
  showSelection();
}

QWidget *LimitFilterPanel::createMainTab() {
  // Creating a control through bindings_ also ties it to its state member, so it takes part in the
  // read and the reset with no further code.
  cbPrincAtt_Lmr = bindings_.lookup(QStringLiteral("cbPrincAtt_Lmr"), &S::cbPrincAtt_Lmr);
  cbTipologiaLmr = bindings_.lookup(QStringLiteral("cbTipologiaLmr"), &S::cbTipologiaLmr);
  cbGruppiChimiciLmr =
      bindings_.lookup(QStringLiteral("cbGruppiChimiciLmr"), &S::cbGruppiChimiciLmr);
  cbFiltroProdVegeLmr = bindings_.check(QStringLiteral("cbFiltroProdVegeLmr"),
                                        LimitCaptions::FiltroProdVege, &S::cbFiltroProdVegeLmr);
  // The search box, the tree and the label are created outside bindings_, which is why a reset
  // leaves them alone and readState() fetches the node itself.
  edRicercaTvLmr = NamedLineEdit(QStringLiteral("edRicercaTvLmr"));
  TvLmr = new UseTreeView(QStringLiteral("TvLmr"));
  TvLmr->setMinimumHeight(220);
  lbSelezioneLmr = Named<QLabel>(QStringLiteral("lbSelezioneLmr"));
  lbSelezioneLmr->setWordWrap(true);
  cbImpiegoItalia = bindings_.check(QStringLiteral("cbImpiegoItalia"), LimitCaptions::ImpiegoItalia,
                                    &S::cbImpiegoItalia);
  cbEscludiDetAna = bindings_.check(QStringLiteral("cbEscludiDetAna"), LimitCaptions::EscludiDetAna,
                                    &S::cbEscludiDetAna);
  cbEsclSARev =
      bindings_.check(QStringLiteral("cbEsclSARev"), LimitCaptions::EsclSARev, &S::cbEsclSARev);
  cbIncludiSAUE = bindings_.check(QStringLiteral("cbIncludiSAUE"), LimitCaptions::IncludiSAUE,
                                  &S::cbIncludiSAUE);
  cbIncludiLMRFuturi = bindings_.check(QStringLiteral("cbIncludiLMRFuturi"),
                                       LimitCaptions::IncludiLMRFuturi, &S::cbIncludiLMRFuturi);
  cbBioLMR = bindings_.check(QStringLiteral("cbBioLMR"), LimitCaptions::BioLMR, &S::cbBioLMR);

  auto *tab = new QWidget;
  auto *form = new QFormLayout(tab);
  form->addRow(QStringLiteral("Sost.Att."), cbPrincAtt_Lmr);
  form->addRow(QStringLiteral("Tipologia"), cbTipologiaLmr);
  form->addRow(QStringLiteral("Gruppo chimico"), cbGruppiChimiciLmr);
  form->addRow(cbFiltroProdVegeLmr);
  form->addRow(QStringLiteral("Ricerca"), edRicercaTvLmr);
  form->addRow(TvLmr);
  form->addRow(QStringLiteral("Selezione"), lbSelezioneLmr);
  for (QCheckBox *box :
       {cbImpiegoItalia, cbEscludiDetAna, cbEsclSARev, cbIncludiSAUE, cbIncludiLMRFuturi, cbBioLMR})
    form->addRow(box);
  return tab;
}

void LimitFilterPanel::connectHandlers() {
  connect(actAggiornaTvLmr, &QAction::triggered, this, &LimitFilterPanel::AggiornaTvLmr);
  // Enter in the substance box applies the filter.
  connect(cbPrincAtt_Lmr, &LookupCombo::returnPressed, actApplicaFiltroLmr, &QAction::trigger);
  // The signal comes only when the tick changes, so code that needs the enabled state right at
  // other times calls the handler directly.
  connect(cbFiltroProdVegeLmr, &QCheckBox::toggled, this,
          &LimitFilterPanel::FiltroProdVegeLmrChange);
  // The search follows the text as it is typed: the first node, in ID_NODO
  // order, whose text begins with it; no match leaves the tree where it is.
  connect(edRicercaTvLmr, &QLineEdit::textChanged, this,
          [this](const QString &text) { LocateUseTreeText(data_.TmpTvLmr, text); });
  // Two signals feed the label: this one for a move to another node, the next for a table whose
  // contents are replaced.
  connect(&data_.TmpTvLmr, &MemTable::currentChanged, this, &LimitFilterPanel::showSelection);
  connect(&data_.TmpTvLmr, &MemTable::dataReset, this, &LimitFilterPanel::showSelection);
  // The chemical groups of the chosen type (all of them without one).
  cbGruppiChimiciLmr->beforePopup = [this] {
    // The type is read at the moment the list drops down, so changing the type needs no handler of
    // its own. The blanks are trimmed before the value serves as the lookup's parameter.
    return reopenLookup(dm_, QStringLiteral("GruppiChimici"),
                        {{QStringLiteral("COD_TIPO"), cbTipologiaLmr->editValue().trimmed()}});
  };
}

LimitFilterState LimitFilterPanel::readState() const {
  LimitFilterState s;
  bindings_.read(s);
  // The current node is taken whether or not the plant-product box is ticked; the tick travels in
  // its own member.
  s.TvLmr = CurrentUseTreeNode(data_.TmpTvLmr);
  return s;
}

void LimitFilterPanel::setFromDisciplineRule(const LimitsOfSubstanceOnCrop &handOff) {
  cbPrincAtt_Lmr->setEditValue(handOff.substanceCode);
  // Ticking the box also enables the search box and the tree through the toggled signal.
  cbFiltroProdVegeLmr->setChecked(true);
  // The search box moves the tree to the first node of that name; the
  // crop's own node is the one with its id.
  edRicercaTvLmr->setText(handOff.plantProductName);
  // Has to follow the search text, whose change signal moves the tree at once. If two nodes begin
  // with the same name, the search stops at the first and this line goes on to the right one. It
  // also covers a text equal to the one already there, which sends no signal.
  data_.TmpTvLmr.locate(QStringLiteral("ID_NODO"), handOff.plantProductId);
}

FilterRunOutcome LimitFilterPanel::runFilter(bool &saveQueryFlag) {
  // The state is a snapshot made at this moment, so later changes to the controls do not reach a
  // filter already applied.
  return data_.applyFilter(readState(), saveQueryFlag);
}

void LimitFilterPanel::resetFilter() {
  data_.resetFilter();
  // Puts only the bound controls back; the tree's node and the search text stay as they were.
  bindings_.reset();
  // The handler runs also when the box was already off.
  FiltroProdVegeLmrChange();
}

void LimitFilterPanel::AggiornaTvLmr() {
  // The rebuilding is passed as a function, so the helper decides when it runs in relation to the
  // view.
  RebuildTreeView(TvLmr, data_.TmpTvLmr, [this] {
    SqlQuery &plantProducts = dm_.Lookup(QStringLiteral("ProdVegeLmr"));
    // The tree is built from this lookup, which may not have been opened yet; one already open is
    // used as it stands.
    if (!plantProducts.isOpen()) dm_.OpenLookup(QStringLiteral("ProdVegeLmr"));
    data_.refreshTree(plantProducts);
  });
}

void LimitFilterPanel::FiltroProdVegeLmrChange() {
  // Takes the state from the box itself rather than from the signal, so it can be called at any
  // time with the same result.
  const bool on = cbFiltroProdVegeLmr->isChecked();
  edRicercaTvLmr->setEnabled(on);
  TvLmr->setEnabled(on);
}

void LimitFilterPanel::showSelection() {
  // The text comes from the table, the same source readState() uses, so the label names the node
  // the filter would take.
  lbSelezioneLmr->setText(CurrentUseTreeNode(data_.TmpTvLmr).text);
}
