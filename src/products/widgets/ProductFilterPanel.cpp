// Controls and layout of the product filter panel.
#include "products/widgets/ProductFilterPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/IntervalDays.h"
#include "data/TDM.h"
#include "dialogs/widgets/TfrmGetAvversita.h"
#include "dialogs/widgets/TfrmGetSelMulti.h"
#include "products/ProductPageData.h"
#include "windows/widgets/CodeCombo.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionalDateEdit.h"
#include "windows/widgets/UseTreeView.h"

namespace {

using S = ProductFilterState;

// A read-only memo for a list of quoted codes.
QPlainTextEdit *codeMemo(const char *name) {
  auto *memo = Named<QPlainTextEdit>(QLatin1String(name));
  // The codes are not typed by hand: they come from the selection action or from the bound filter
  // state.
  memo->setReadOnly(true);
  // Keeps the memos low, because the CLP tab stacks six of them above one another.
  memo->setMaximumHeight(48);
  return memo;
}

// The action supplies the text, the enabled state and the trigger, so disabling the action also
// disables its button. The button has no parent until the caller's layout takes it.
QToolButton *actionButton(QAction *action) {
  auto *button = new QToolButton;
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

// An include / exclude pair of memos with the action that fills them.
QGroupBox *includeExcludeBox(const QString &title, QWidget *include, QWidget *exclude,
                             QAction *select) {
  auto *box = new QGroupBox(title);
  // Rows 0 and 1 hold the memos and row 2 the button. createClpMoaTab adds rows 3 and 4 to the MoA
  // box, so it depends on this numbering and on the layout being a QGridLayout.
  auto *grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("Includi")), 0, 0);
  grid->addWidget(include, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Escludi")), 1, 0);
  grid->addWidget(exclude, 1, 1);
  // The button under the memos, so that the box fits the panel's width.
  if (select) grid->addWidget(actionButton(select), 2, 1, Qt::AlignLeft);
  return box;
}

}  // namespace

// The order of the steps matters: actions first, then the tabs that create the controls, then the
// lists for those controls, then the handlers and dialogs. The three change handlers run last,
// when everything they could touch exists.
ProductFilterPanel::ProductFilterPanel(ProductPageData &data, TDM &dm, QWidget *parent)
    : FilterPanelBase(
          FilterPanelNames::Of(QStringLiteral("ProductFilterPanel"), QStringLiteral("Pr"),
                               QStringLiteral("PR"), QStringLiteral("PR")),
          parent),
      data_(data),
      dm_(dm) {
  takeParts(actApplicaFiltroPr, actResetFiltroPr, btnApplicaFiltroPr, btnResetPR, pgFiltroPR);
  // Has to come before the tabs: createClpMoaTab passes three of these actions to
  // includeExcludeBox, which leaves the button out when it gets a null action.
  createActions();
  // The create functions do more than return a page: they assign the member pointers of the
  // controls. The list sources below use those pointers, so the three tabs must be built before
  // them.
  addFilterTab(createMainTab(), QStringLiteral("tsfPrPrincipale"), QStringLiteral("Principale"));
  addFilterTab(createClpMoaTab(), QStringLiteral("tsfPrClpMoa"), QStringLiteral("CLP e MoA"));
  addFilterTab(createExpiryTab(), QStringLiteral("tsfPrScadAltriTest"),
               QStringLiteral("Scadenze e altri filtri"));
  followStatusText(data_.run());

  // Lists of the data module.
  cbNomePr->setListSource(&dm_.kProdotti, QStringLiteral("COD_PRODOTTO"),
                          QStringLiteral("NomeCommercialeD"));
  // Same product list and columns as cbNomePr, but bound to its own state field, so the resistant
  // product is chosen independently of the name filter.
  cbResistenza->setListSource(&dm_.kProdotti, QStringLiteral("COD_PRODOTTO"),
                              QStringLiteral("NomeCommercialeD"));
  // Tables and columns are given as plain strings from here on, so a misspelt name is not caught
  // when compiling. Renaming a column in the data module means changing it here too.
  cbTipologiaPr->setListSource(&dm_.Lookup(QStringLiteral("Tipologie")), QStringLiteral("COD_TIPO"),
                               QStringLiteral("DECODIFICA"));
  // One substance list serves the three combos, and each combo writes to its own state field.
  for (LookupCombo *combo : {cbPrincAtt_Pr, cbPrincAtt_Pr2, cbPrincAtt_Pr3})
    combo->setListSource(&dm_.kPrincAtt, QStringLiteral("CODICE"), QStringLiteral("DecodificaD"));
  cbTipoComp->setListSource(&dm_.Lookup(QStringLiteral("TipiComp")),
                            QStringLiteral("COD_TIPO_COMP"), QStringLiteral("DECODIFICA"));
  cbDistribPr->setListSource(&dm_.Lookup(QStringLiteral("Aziende")), QStringLiteral("COD_AZIENDA"),
                             QStringLiteral("RAGIONE_SOCIALE"));
  cbPrAutStr->setListSource(&dm_.Lookup(QStringLiteral("qAutStr")), QStringLiteral("CODICE"),
                            QStringLiteral("DESCRIZIONE"));
  cbFormulazPr->setListSource(&dm_.Lookup(QStringLiteral("GruppiFormulaz")),
                              QStringLiteral("COD_GRUPPO_FRM"), QStringLiteral("DECODIFICA"));
  cbPrScadImpColtura->setListSource(&dm_.Lookup(QStringLiteral("ProdVegeColt")),
                                    QStringLiteral("ID_PV"), QStringLiteral("NOME_COLTURA"));
  // Not the list used by cbDistribPr: that one reads Aziende, this one AziendeReg, with the same
  // key and text columns. Keep the two apart when changing either.
  cbPrAzienda->setListSource(&dm_.Lookup(QStringLiteral("AziendeReg")),
                             QStringLiteral("COD_AZIENDA"), QStringLiteral("RAGIONE_SOCIALE"));
  cbGruppiChimiciPr->setListSource(&dm_.Lookup(QStringLiteral("GruppiChimici")),
                                   QStringLiteral("COD_GRUPPOCHIMICO"),
                                   QStringLiteral("DECODIFICA"));
  // The tree works on a table that belongs to the page data; the panel only passes its address.
  TvPr->setTable(&data_.TmpTvPr);

  // Assenti is a choice of the staff workstation only.
  cbBufferzonePRN->setEnabled(dm_.VekPc);

  // Connected only now, so that setup steps such as checking rbSaTutti in createMainTab do not
  // call these handlers while other controls are still missing.
  connectHandlers();
  setDialogs(standardDialogs());
  // Connecting a handler does not run it, so the three are called once by hand to work from the
  // starting values of the controls.
  FiltroProdVegePrChange();
  PrScadChange();
  PrScadImpChange();
}

// The functions capture this and use the panel as parent of the dialogs, so the returned struct
// must not be used after the panel is gone. The result of each dialog is returned unchanged, and
// the chosen values come back through the reference parameters.
ProductFilterDialogs ProductFilterPanel::standardDialogs() {
  ProductFilterDialogs dialogs;
  dialogs.selectAdversity = [this](const QString &search, int plantProductId, QString &code,
                                   QString &name) {
    return SelectAvversita(search, plantProductId, code, name, this);
  };
  // Both lists are passed by reference, so one dialog can change the include and the exclude side
  // together. The kind is handed on as received.
  dialogs.selectCodes = [this](int kind, QString &include, QString &exclude) {
    return SelectCodiciMulti(kind, include, exclude, QString(), this);
  };
  return dialogs;
}

// Only creates the actions. The three multiple selections get their buttons later, in
// createClpMoaTab.
void ProductFilterPanel::createActions() {
  actAggiornaTvPr = addPanelAction(QStringLiteral("actAggiornaTvPr"), QStringLiteral("Aggiorna"));
  actSelMultiPitt = addPanelAction(QStringLiteral("actSelMultiPitt"),
                                   QStringLiteral("Multiselezione Pittogrammi"));
  actSelMultiFrasiH =
      addPanelAction(QStringLiteral("actSelMultiFrasiH"), QStringLiteral("Multiselezione Frasi H"));
  actSelMultiMoA =
      addPanelAction(QStringLiteral("actSelMultiMoA"), QStringLiteral("Multiselezione MoA"));
}

// Works in two steps: first the controls are created, most of them bound to the field of
// ProductFilterState with the same name, then they are placed in a form. A new control needs both
// steps: without the binding the filter state does not follow it, without a row it does not appear
// on the tab.
QWidget *ProductFilterPanel::createMainTab() {
  cbNomePr = bindings_.lookup(QStringLiteral("cbNomePr"), &S::cbNomePr);
  // Typing is switched on here and for cbPrScadImpColtura on the expiry tab; the other lookups
  // keep the default of LookupCombo.
  cbNomePr->setTypingAllowed(true);
  cbTipologiaPr = bindings_.lookup(QStringLiteral("cbTipologiaPr"), &S::cbTipologiaPr);
  cbFiltroProdVegePr =
      bindings_.check(QStringLiteral("cbFiltroProdVegePr"), QStringLiteral("Filtra per Impiego"),
                      &S::cbFiltroProdVegePr);
  // Created directly and not through bindings_, as is TvPr below: neither the search text nor the
  // tree is tied to a state field here.
  edRicercaTvPr = NamedLineEdit(QStringLiteral("edRicercaTvPr"));
  TvPr = new UseTreeView(QStringLiteral("TvPr"));
  TvPr->setMinimumHeight(180);
  // The lookups are created without entries; the constructor attaches their lists once all tabs
  // exist.
  cbPrincAtt_Pr = bindings_.lookup(QStringLiteral("cbPrincAtt_Pr"), &S::cbPrincAtt_Pr);
  cbPrincAtt_Pr2 = bindings_.lookup(QStringLiteral("cbPrincAtt_Pr2"), &S::cbPrincAtt_Pr2);
  cbPrincAtt_Pr3 = bindings_.lookup(QStringLiteral("cbPrincAtt_Pr3"), &S::cbPrincAtt_Pr3);
  cbTipoComp = bindings_.lookup(QStringLiteral("cbTipoComp"), &S::cbTipoComp);
  rbSaDaSolo = Named<QRadioButton>(QStringLiteral("rbSaDaSolo"), QStringLiteral("da sola/e"));
  rbSaInMiscela = Named<QRadioButton>(QStringLiteral("rbSaInMiscela"), QStringLiteral("miscele"));
  rbSaTutti = Named<QRadioButton>(QStringLiteral("rbSaTutti"), QStringLiteral("tutte"));
  // Checked before the binding is made, so the group starts with a defined choice, the one that
  // maps to SubstanceMix::Tutti.
  rbSaTutti->setChecked(true);
  // Three buttons share the single field saMix: with rbSaDaSolo checked it stands for
  // SubstanceMix::DaSolo. A further choice needs a button, an enum value and a pair in this list.
  bindings_.bind<SubstanceMix>({{rbSaTutti, SubstanceMix::Tutti},
                                {rbSaDaSolo, SubstanceMix::DaSolo},
                                {rbSaInMiscela, SubstanceMix::InMiscela}},
                               &S::saMix);
  cbDistribPr = bindings_.lookup(QStringLiteral("cbDistribPr"), &S::cbDistribPr);
  cbPrBio = bindings_.check(QStringLiteral("cbPrBio"),
                            QStringLiteral("Ammessi in agricoltura Biologica"), &S::cbPrBio);
  edAvversita = bindings_.text(QStringLiteral("edAvversita"), &S::edAvversita);
  // Common lead-in for the two check boxes after it, whose own texts are just "in serra" and "in
  // campo".
  lbEscludiNnAmm =
      Named<QLabel>(QStringLiteral("lbEscludiNnAmm"), QStringLiteral("Escludi non ammessi"));
  cbEscludiSerraPr = bindings_.check(QStringLiteral("cbEscludiSerraPr"), QStringLiteral("in serra"),
                                     &S::cbEscludiSerraPr);
  cbEscludiCampoPr = bindings_.check(QStringLiteral("cbEscludiCampoPr"), QStringLiteral("in campo"),
                                     &S::cbEscludiCampoPr);
  // Both day fields follow the same entry rule, IntervalDaysEntry. IntervalDaysBox takes them in,
  // which is why only pnIntSicur gets a row in the form below.
  gg1_Pr = bindings_.number(QStringLiteral("gg1_Pr"), &S::gg1_Pr, IntervalDaysEntry);
  gg2_Pr = bindings_.number(QStringLiteral("gg2_Pr"), &S::gg2_Pr, IntervalDaysEntry);
  pnIntSicur = IntervalDaysBox(QStringLiteral("pnIntSicur"), gg1_Pr, gg2_Pr);

  auto *tab = new QWidget;
  auto *form = new QFormLayout(tab);
  form->addRow(QStringLiteral("Nome"), cbNomePr);
  form->addRow(QStringLiteral("Tipologia"), cbTipologiaPr);
  // A row without a label spans both columns; it is used for controls that carry their own text
  // and for the wide tree.
  form->addRow(cbFiltroProdVegePr);
  form->addRow(QStringLiteral("Selezione"), edRicercaTvPr);
  form->addRow(TvPr);
  form->addRow(QStringLiteral("S.a. 1"), cbPrincAtt_Pr);
  form->addRow(QStringLiteral("S.a. 2"), cbPrincAtt_Pr2);
  form->addRow(QStringLiteral("S.a. 3"), cbPrincAtt_Pr3);
  form->addRow(QStringLiteral("Tipo S.a."), cbTipoComp);
  // Qt makes radio buttons with the same parent exclude one another, so these three have to stay
  // together. Another radio button under that parent would join the group.
  form->addRow(Row({rbSaDaSolo, rbSaInMiscela, rbSaTutti}));
  form->addRow(QStringLiteral("Distributore"), cbDistribPr);
  form->addRow(cbPrBio);
  form->addRow(QStringLiteral("Avversità/Target"), edAvversita);
  form->addRow(Row({lbEscludiNnAmm, cbEscludiSerraPr, cbEscludiCampoPr}));
  form->addRow(pnIntSicur);
  return tab;
}

// Same two steps as createMainTab. Include and exclude sides are bound to separate fields, so a
// criterion can carry both at once.
QWidget *ProductFilterPanel::createClpMoaTab() {
  edPittInc = bindings_.bind(codeMemo("edPittInc"), &S::edPittInc);
  edPittEsc = bindings_.bind(codeMemo("edPittEsc"), &S::edPittEsc);
  // Bound while still empty; FillCodeCombo adds the entries further down.
  cbAvvertPrInc =
      bindings_.bindCodes(Named<QComboBox>(QStringLiteral("cbAvvertPrInc")), &S::cbAvvertPrInc);
  cbAvvertPrEsc =
      bindings_.bindCodes(Named<QComboBox>(QStringLiteral("cbAvvertPrEsc")), &S::cbAvvertPrEsc);
  // Each entry is a code, a comma and the text shown: "A, Attenzione" pairs the code A with
  // Attenzione. The first entry pairs the word null with a blank text, so the list also offers an
  // empty line.
  const QStringList warnings{QStringLiteral("null, "), QStringLiteral("N, Nessuna"),
                             QStringLiteral("A, Attenzione"), QStringLiteral("P, Pericolo")};
  FillCodeCombo(cbAvvertPrInc, warnings);
  FillCodeCombo(cbAvvertPrEsc, warnings);
  edFrasiHInc = bindings_.bind(codeMemo("edFrasiHInc"), &S::edFrasiHInc);
  edFrasiHEsc = bindings_.bind(codeMemo("edFrasiHEsc"), &S::edFrasiHEsc);
  edMoAInc = bindings_.bind(codeMemo("edMoAInc"), &S::edMoAInc);
  edMoAEsc = bindings_.bind(codeMemo("edMoAEsc"), &S::edMoAEsc);
  cbResistenza = bindings_.lookup(QStringLiteral("cbResistenza"), &S::cbResistenza);
  // Check boxes and not radio buttons: the four characteristics can be combined freely, and each
  // has its own state field.
  cbCorrobPR = bindings_.check(QStringLiteral("cbCorrobPR"), QStringLiteral("Corroboranti (CRB)"),
                               &S::cbCorrobPR);
  cbSBPR = bindings_.check(QStringLiteral("cbSBPR"), QStringLiteral("Sostanza di base (SB)"),
                           &S::cbSBPR);
  cbSBRPR = bindings_.check(QStringLiteral("cbSBRPR"),
                            QStringLiteral("Sostanza a basso rischio (SBR)"), &S::cbSBRPR);
  cbCSPR = bindings_.check(QStringLiteral("cbCSPR"),
                           QStringLiteral("Candidata alla sostituzione (CS)"), &S::cbCSPR);
  // Presenti and Assenti are separate fields too, so neither, one or both can be checked. The
  // constructor decides from VekPc whether Assenti can be used.
  cbBufferzonePRS = bindings_.check(QStringLiteral("cbBufferzonePRS"), QStringLiteral("Presenti"),
                                    &S::cbBufferzonePRS);
  cbBufferzonePRN = bindings_.check(QStringLiteral("cbBufferzonePRN"), QStringLiteral("Assenti"),
                                    &S::cbBufferzonePRN);

  // Laid out like includeExcludeBox, but without an action button, since the user picks the
  // warning directly in the combos.
  auto *warningsBox = new QGroupBox(QStringLiteral("Avvertenze"));
  auto *warningsGrid = new QGridLayout(warningsBox);
  warningsGrid->addWidget(new QLabel(QStringLiteral("Includi")), 0, 0);
  warningsGrid->addWidget(cbAvvertPrInc, 0, 1);
  warningsGrid->addWidget(new QLabel(QStringLiteral("Escludi")), 1, 0);
  warningsGrid->addWidget(cbAvvertPrEsc, 1, 1);

  auto *moaBox = includeExcludeBox(QStringLiteral("Meccanismo d'azione (MoA)"), edMoAInc, edMoAEsc,
                                   actSelMultiMoA);
  // The cast is not checked at run time. It holds because includeExcludeBox gives every box a
  // QGridLayout; another layout type there would break this line.
  auto *moaGrid = static_cast<QGridLayout *>(moaBox->layout());
  // Rows 0 to 2 are taken by the memos and the button, so the label goes to row 3 and the combo to
  // row 4, both across the two columns.
  moaGrid->addWidget(new QLabel(QStringLiteral("Prodotto che ha manifestato resistenza")), 3, 0, 1,
                     2);
  moaGrid->addWidget(cbResistenza, 4, 0, 1, 2);

  auto *characteristics = Named<QGroupBox>(QStringLiteral("gbFiltroPR1"),
                                           QStringLiteral("Caratteristiche Sostanza attiva"));
  auto *characteristicsLayout = new QVBoxLayout(characteristics);
  for (QCheckBox *box : {cbCorrobPR, cbSBPR, cbSBRPR, cbCSPR})
    characteristicsLayout->addWidget(box);
  auto *bufferZones = Named<QGroupBox>(QStringLiteral("gbFiltroPR2"),
                                       QStringLiteral("Distanze di sicurezza in etichetta"));
  auto *bufferLayout = new QHBoxLayout(bufferZones);
  bufferLayout->addWidget(cbBufferzonePRS);
  bufferLayout->addWidget(cbBufferzonePRN);

  auto *tab = new QWidget;
  auto *layout = new QVBoxLayout(tab);
  // Built in place because nothing is added to this box afterwards, unlike moaBox.
  layout->addWidget(
      includeExcludeBox(QStringLiteral("Pittogrammi"), edPittInc, edPittEsc, actSelMultiPitt));
  layout->addWidget(warningsBox);
  layout->addWidget(
      includeExcludeBox(QStringLiteral("Frasi H"), edFrasiHInc, edFrasiHEsc, actSelMultiFrasiH));
  layout->addWidget(moaBox);
  layout->addWidget(characteristics);
  layout->addWidget(bufferZones);
  // Takes up the spare height, so that the boxes stay together at the top when the panel is taller
  // than its content.
  layout->addStretch();
  return tab;
}

// Revoked products and crop uses have separate expiry filters, each with its own check box and
// pair of dates; they share no state field.
QWidget *ProductFilterPanel::createExpiryTab() {
  edRegPr = bindings_.text(QStringLiteral("edRegPr"), &S::edRegPr);
  // Accepts zero to nine digits: "12345" passes, while a letter or a tenth digit is refused as it
  // is typed. Zero is allowed so that the field can be emptied again. Qt does not apply a
  // validator to text set by code, so such text has to keep the rule itself. The line edit is the
  // validator's parent and deletes it.
  edRegPr->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edRegPr));
  edRegPr->setMaximumWidth(90);
  // The two dates are separate fields, so the state can hold one end of the interval without the
  // other.
  edDataReg1 = bindings_.date(QStringLiteral("edDataReg1"), &S::edDataReg1);
  edDataReg2 = bindings_.date(QStringLiteral("edDataReg2"), &S::edDataReg2);
  cbPrScad = bindings_.check(QStringLiteral("cbPrScad"),
                             QStringLiteral("Scadenze Prodotti Revocati"), &S::cbPrScad);
  cbPrTipoScad = bindings_.bind(ExpiryKindCombo(QStringLiteral("cbPrTipoScad")), &S::cbPrTipoScad);
  edPrDataScad1 = bindings_.date(QStringLiteral("edPrDataScad1"), &S::edPrDataScad1);
  edPrDataScad2 = bindings_.date(QStringLiteral("edPrDataScad2"), &S::edPrDataScad2);
  cbPrInCorso = bindings_.check(QStringLiteral("cbPrInCorso"),
                                QStringLiteral("Solo quelle in corso"), &S::cbPrInCorso);
  cbPrAutStr = bindings_.lookup(QStringLiteral("cbPrAutStr"), &S::cbPrAutStr);
  cbFormulazPr = bindings_.lookup(QStringLiteral("cbFormulazPr"), &S::cbFormulazPr);
  cbPrRevocato = bindings_.check(QStringLiteral("cbPrRevocato"),
                                 QStringLiteral("Solo i prodotti revocati"), &S::cbPrRevocato);
  cbPrScadImp = bindings_.check(QStringLiteral("cbPrScadImp"),
                                QStringLiteral("Scadenze Impiego Coltura"), &S::cbPrScadImp);
  // The one binding on these tabs that passes Reset::Keep, so a reset of the bindings treats the
  // chosen crop differently from the other lookups.
  cbPrScadImpColtura =
      bindings_.lookup(QStringLiteral("cbPrScadImpColtura"), &S::cbPrScadImpColtura, Reset::Keep);
  cbPrScadImpColtura->setTypingAllowed(true);
  edPrDataScadImpColt1 =
      bindings_.date(QStringLiteral("edPrDataScadImpColt1"), &S::edPrDataScadImpColt1);
  edPrDataScadImpColt2 =
      bindings_.date(QStringLiteral("edPrDataScadImpColt2"), &S::edPrDataScadImpColt2);
  cbPrAzienda = bindings_.lookup(QStringLiteral("cbPrAzienda"), &S::cbPrAzienda);
  cbPFnPO = bindings_.check(QStringLiteral("cbPFnPO"), QStringLiteral("PFnPO"), &S::cbPFnPO);
  cbPFnPE = bindings_.check(QStringLiteral("cbPFnPE"), QStringLiteral("PFnPE"), &S::cbPFnPE);
  cbGruppiChimiciPr = bindings_.lookup(QStringLiteral("cbGruppiChimiciPr"), &S::cbGruppiChimiciPr);

  auto *registration = new QGroupBox(QStringLiteral("Numero e data registrazione:"));
  auto *registrationForm = new QFormLayout(registration);
  registrationForm->addRow(QStringLiteral("Reg.N°"), edRegPr);
  registrationForm->addRow(QStringLiteral("da"), edDataReg1);
  registrationForm->addRow(QStringLiteral("a"), edDataReg2);

  // Has no title because the check box cbPrScad in its first row already says what the group is
  // for; cropExpiries does the same with cbPrScadImp.
  auto *expiries = new QGroupBox;
  auto *expiriesForm = new QFormLayout(expiries);
  expiriesForm->addRow(cbPrScad);
  expiriesForm->addRow(cbPrTipoScad);
  expiriesForm->addRow(QStringLiteral("da"), edPrDataScad1);
  expiriesForm->addRow(QStringLiteral("a"), edPrDataScad2);

  auto *emergency = new QGroupBox(QStringLiteral("Autorizzazioni di emergenza"));
  auto *emergencyLayout = new QVBoxLayout(emergency);
  emergencyLayout->addWidget(cbPrInCorso);
  emergencyLayout->addWidget(cbPrAutStr);

  auto *cropExpiries = new QGroupBox;
  auto *cropForm = new QFormLayout(cropExpiries);
  cropForm->addRow(cbPrScadImp);
  cropForm->addRow(QStringLiteral("Coltura"), cbPrScadImpColtura);
  cropForm->addRow(QStringLiteral("da"), edPrDataScadImpColt1);
  cropForm->addRow(QStringLiteral("a"), edPrDataScadImpColt2);

  auto *nonProfessional = new QGroupBox(QStringLiteral("Uso non professionale"));
  auto *nonProfessionalLayout = new QHBoxLayout(nonProfessional);
  nonProfessionalLayout->addWidget(cbPFnPO);
  nonProfessionalLayout->addWidget(cbPFnPE);

  auto *tab = new QWidget;
  auto *layout = new QVBoxLayout(tab);
  layout->addWidget(registration);
  layout->addWidget(expiries);
  layout->addWidget(emergency);
  // A form without a widget of its own: its controls become children of the tab when addLayout
  // joins it to the main layout. It is one of three small forms, kept apart because group boxes
  // stand between them.
  auto *others = new QFormLayout;
  others->addRow(QStringLiteral("Formulazione:"), cbFormulazPr);
  others->addRow(cbPrRevocato);
  layout->addLayout(others);
  layout->addWidget(cropExpiries);
  auto *holder = new QFormLayout;
  holder->addRow(QStringLiteral("Società titolare Registrazione"), cbPrAzienda);
  layout->addLayout(holder);
  layout->addWidget(nonProfessional);
  auto *groups = new QFormLayout;
  groups->addRow(QStringLiteral("Gruppo chimico"), cbGruppiChimiciPr);
  layout->addLayout(groups);
  // As on the CLP tab, the stretch has to stay last to keep the groups at the top.
  layout->addStretch();
  return tab;
}
