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

#include "data/TDM.h"
#include "dialogs/widgets/TfrmGetAvversita.h"
#include "dialogs/widgets/TfrmGetSelMulti.h"
#include "products/ProductPageData.h"
#include "products/widgets/UseTreeView.h"
#include "windows/widgets/CodeCombo.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionalDateEdit.h"

namespace {

template <typename Widget, typename... Args>
Widget *named(const QString &name, Args &&...args) {
  auto *widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(name);
  return widget;
}

QCheckBox *checkBox(const char *name, const QString &caption) {
  return named<QCheckBox>(QLatin1String(name), caption);
}

QLineEdit *lineEdit(const char *name) {
  return named<QLineEdit>(QLatin1String(name));
}

// A read-only memo for a list of quoted codes.
QPlainTextEdit *codeMemo(const char *name) {
  auto *memo = named<QPlainTextEdit>(QLatin1String(name));
  memo->setReadOnly(true);
  memo->setMaximumHeight(48);
  return memo;
}

QWidget *scrolled(QWidget *content, const QString &name) {
  auto *area = new QScrollArea;
  area->setObjectName(name);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(content);
  return area;
}

QWidget *row(std::initializer_list<QWidget *> widgets) {
  auto *box = new QWidget;
  auto *layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget *w : widgets) layout->addWidget(w);
  layout->addStretch();
  return box;
}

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
  auto *grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("Includi")), 0, 0);
  grid->addWidget(include, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Escludi")), 1, 0);
  grid->addWidget(exclude, 1, 1);
  if (select) grid->addWidget(actionButton(select), 0, 2, 2, 1, Qt::AlignTop);
  return box;
}

}  // namespace

ProductFilterPanel::ProductFilterPanel(ProductPageData &data, TDM &dm, QWidget *parent)
    : QWidget(parent), data_(data), dm_(dm) {
  setObjectName(QStringLiteral("ProductFilterPanel"));
  createActions();

  btnResetPR = named<QPushButton>(QStringLiteral("btnResetPR"), QStringLiteral("Reset Filtro"));
  btnApplicaFiltroPr =
      named<QPushButton>(QStringLiteral("btnApplicaFiltroPr"), QStringLiteral("Applica Filtro"));
  pgFiltroPR = named<QTabWidget>(QStringLiteral("pgFiltroPR"));
  pgFiltroPR->addTab(scrolled(createMainTab(), QStringLiteral("tsfPrPrincipale")),
                     QStringLiteral("Principale"));
  pgFiltroPR->addTab(scrolled(createClpMoaTab(), QStringLiteral("tsfPrClpMoa")),
                     QStringLiteral("CLP e MoA"));
  pgFiltroPR->addTab(scrolled(createExpiryTab(), QStringLiteral("tsfPrScadAltriTest")),
                     QStringLiteral("Scadenze e altri filtri"));

  auto *layout = new QVBoxLayout(this);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(btnResetPR);
  buttons->addWidget(btnApplicaFiltroPr);
  layout->addLayout(buttons);
  layout->addWidget(pgFiltroPR);

  // Lists of the data module.
  cbNomePr->setListSource(&dm_.kProdotti, QStringLiteral("COD_PRODOTTO"),
                          QStringLiteral("NomeCommercialeD"));
  cbResistenza->setListSource(&dm_.kProdotti, QStringLiteral("COD_PRODOTTO"),
                              QStringLiteral("NomeCommercialeD"));
  cbTipologiaPr->setListSource(&dm_.Lookup(QStringLiteral("Tipologie")), QStringLiteral("COD_TIPO"),
                               QStringLiteral("DECODIFICA"));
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
  cbPrAzienda->setListSource(&dm_.Lookup(QStringLiteral("AziendeReg")),
                             QStringLiteral("COD_AZIENDA"), QStringLiteral("RAGIONE_SOCIALE"));
  cbGruppiChimiciPr->setListSource(&dm_.Lookup(QStringLiteral("GruppiChimici")),
                                   QStringLiteral("COD_GRUPPOCHIMICO"),
                                   QStringLiteral("DECODIFICA"));
  TvPr->setTable(&data_.TmpTvPr);

  // Assenti is a choice of the staff workstation only.
  cbBufferzonePRN->setEnabled(dm_.VekPc);

  connectHandlers();
  SetDialogs(StandardDialogs());
  FiltroProdVegePrChange();
  PrScadChange();
  PrScadImpChange();
}

ProductFilterDialogs ProductFilterPanel::StandardDialogs() {
  ProductFilterDialogs dialogs;
  dialogs.selectAdversity = [this](const QString &search, int plantProductId, QString &code,
                                   QString &name) {
    return SelectAvversita(search, plantProductId, code, name, this);
  };
  dialogs.selectCodes = [this](int kind, QString &include, QString &exclude) {
    return SelectCodiciMulti(kind, include, exclude, QString(), this);
  };
  return dialogs;
}

void ProductFilterPanel::createActions() {
  const auto action = [this](const char *name, const QString &caption) {
    auto *a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    addAction(a);
    return a;
  };
  actApplicaFiltroPr = action("actApplicaFiltroPr", QStringLiteral("Applica Filtro"));
  actResetFiltroPr = action("actResetFiltroPr", QStringLiteral("Reset Filtro"));
  actAggiornaTvPr = action("actAggiornaTvPr", QStringLiteral("Aggiorna"));
  actSelMultiPitt = action("actSelMultiPitt", QStringLiteral("Multiselezione Pittogrammi"));
  actSelMultiFrasiH = action("actSelMultiFrasiH", QStringLiteral("Multiselezione Frasi H"));
  actSelMultiMoA = action("actSelMultiMoA", QStringLiteral("Multiselezione MoA"));
}

QWidget *ProductFilterPanel::createMainTab() {
  cbNomePr = new LookupCombo(QStringLiteral("cbNomePr"));
  cbNomePr->setTypingAllowed(true);
  cbTipologiaPr = new LookupCombo(QStringLiteral("cbTipologiaPr"));
  cbFiltroProdVegePr = checkBox("cbFiltroProdVegePr", QStringLiteral("Filtra per Impiego"));
  edRicercaTvPr = lineEdit("edRicercaTvPr");
  TvPr = new UseTreeView(QStringLiteral("TvPr"));
  TvPr->setMinimumHeight(180);
  cbPrincAtt_Pr = new LookupCombo(QStringLiteral("cbPrincAtt_Pr"));
  cbPrincAtt_Pr2 = new LookupCombo(QStringLiteral("cbPrincAtt_Pr2"));
  cbPrincAtt_Pr3 = new LookupCombo(QStringLiteral("cbPrincAtt_Pr3"));
  cbTipoComp = new LookupCombo(QStringLiteral("cbTipoComp"));
  rbSaDaSolo = named<QRadioButton>(QStringLiteral("rbSaDaSolo"), QStringLiteral("da sola/e"));
  rbSaInMiscela = named<QRadioButton>(QStringLiteral("rbSaInMiscela"), QStringLiteral("miscele"));
  rbSaTutti = named<QRadioButton>(QStringLiteral("rbSaTutti"), QStringLiteral("tutte"));
  rbSaTutti->setChecked(true);
  cbDistribPr = new LookupCombo(QStringLiteral("cbDistribPr"));
  cbPrBio = checkBox("cbPrBio", QStringLiteral("Ammessi in agricoltura Biologica"));
  edAvversita = lineEdit("edAvversita");
  lbEscludiNnAmm =
      named<QLabel>(QStringLiteral("lbEscludiNnAmm"), QStringLiteral("Escludi non ammessi"));
  cbEscludiSerraPr = checkBox("cbEscludiSerraPr", QStringLiteral("in serra"));
  cbEscludiCampoPr = checkBox("cbEscludiCampoPr", QStringLiteral("in campo"));
  gg1_Pr = lineEdit("gg1_Pr");
  gg2_Pr = lineEdit("gg2_Pr");
  for (QLineEdit *days : {gg1_Pr, gg2_Pr}) days->setMaximumWidth(50);
  pnIntSicur = named<QWidget>(QStringLiteral("pnIntSicur"));
  auto *interval = new QHBoxLayout(pnIntSicur);
  interval->setContentsMargins(0, 0, 0, 0);
  interval->addWidget(new QLabel(QStringLiteral("Intervallo di sicurezza da ")));
  interval->addWidget(gg1_Pr);
  interval->addWidget(new QLabel(QStringLiteral("gg a")));
  interval->addWidget(gg2_Pr);
  interval->addWidget(new QLabel(QStringLiteral("gg")));
  interval->addStretch();

  auto *tab = new QWidget;
  auto *form = new QFormLayout(tab);
  form->addRow(QStringLiteral("Nome"), cbNomePr);
  form->addRow(QStringLiteral("Tipologia"), cbTipologiaPr);
  form->addRow(cbFiltroProdVegePr);
  form->addRow(QStringLiteral("Selezione"), edRicercaTvPr);
  form->addRow(TvPr);
  form->addRow(QStringLiteral("S.a. 1"), cbPrincAtt_Pr);
  form->addRow(QStringLiteral("S.a. 2"), cbPrincAtt_Pr2);
  form->addRow(QStringLiteral("S.a. 3"), cbPrincAtt_Pr3);
  form->addRow(QStringLiteral("Tipo S.a."), cbTipoComp);
  form->addRow(row({rbSaDaSolo, rbSaInMiscela, rbSaTutti}));
  form->addRow(QStringLiteral("Distributore"), cbDistribPr);
  form->addRow(cbPrBio);
  form->addRow(QStringLiteral("Avversità/Target"), edAvversita);
  form->addRow(row({lbEscludiNnAmm, cbEscludiSerraPr, cbEscludiCampoPr}));
  form->addRow(pnIntSicur);
  return tab;
}

QWidget *ProductFilterPanel::createClpMoaTab() {
  edPittInc = codeMemo("edPittInc");
  edPittEsc = codeMemo("edPittEsc");
  cbAvvertPrInc = named<QComboBox>(QStringLiteral("cbAvvertPrInc"));
  cbAvvertPrEsc = named<QComboBox>(QStringLiteral("cbAvvertPrEsc"));
  const QStringList warnings{QStringLiteral("null, "), QStringLiteral("N, Nessuna"),
                             QStringLiteral("A, Attenzione"), QStringLiteral("P, Pericolo")};
  FillCodeCombo(cbAvvertPrInc, warnings);
  FillCodeCombo(cbAvvertPrEsc, warnings);
  edFrasiHInc = codeMemo("edFrasiHInc");
  edFrasiHEsc = codeMemo("edFrasiHEsc");
  edMoAInc = codeMemo("edMoAInc");
  edMoAEsc = codeMemo("edMoAEsc");
  cbResistenza = new LookupCombo(QStringLiteral("cbResistenza"));
  cbCorrobPR = checkBox("cbCorrobPR", QStringLiteral("Corroboranti (CRB)"));
  cbSBPR = checkBox("cbSBPR", QStringLiteral("Sostanza di base (SB)"));
  cbSBRPR = checkBox("cbSBRPR", QStringLiteral("Sostanza a basso rischio (SBR)"));
  cbCSPR = checkBox("cbCSPR", QStringLiteral("Candidata alla sostituzione (CS)"));
  cbBufferzonePRS = checkBox("cbBufferzonePRS", QStringLiteral("Presenti"));
  cbBufferzonePRN = checkBox("cbBufferzonePRN", QStringLiteral("Assenti"));

  auto *warningsBox = new QGroupBox(QStringLiteral("Avvertenze"));
  auto *warningsGrid = new QGridLayout(warningsBox);
  warningsGrid->addWidget(new QLabel(QStringLiteral("Includi")), 0, 0);
  warningsGrid->addWidget(cbAvvertPrInc, 0, 1);
  warningsGrid->addWidget(new QLabel(QStringLiteral("Escludi")), 1, 0);
  warningsGrid->addWidget(cbAvvertPrEsc, 1, 1);

  auto *moaBox = includeExcludeBox(QStringLiteral("Meccanismo d'azione (MoA)"), edMoAInc, edMoAEsc,
                                   actSelMultiMoA);
  auto *moaGrid = static_cast<QGridLayout *>(moaBox->layout());
  moaGrid->addWidget(new QLabel(QStringLiteral("Prodotto che ha manifestato resistenza")), 2, 0, 1,
                     3);
  moaGrid->addWidget(cbResistenza, 3, 0, 1, 3);

  auto *characteristics = named<QGroupBox>(QStringLiteral("gbFiltroPR1"),
                                           QStringLiteral("Caratteristiche Sostanza attiva"));
  auto *characteristicsLayout = new QVBoxLayout(characteristics);
  for (QCheckBox *box : {cbCorrobPR, cbSBPR, cbSBRPR, cbCSPR})
    characteristicsLayout->addWidget(box);
  auto *bufferZones = named<QGroupBox>(QStringLiteral("gbFiltroPR2"),
                                       QStringLiteral("Distanze di sicurezza in etichetta"));
  auto *bufferLayout = new QHBoxLayout(bufferZones);
  bufferLayout->addWidget(cbBufferzonePRS);
  bufferLayout->addWidget(cbBufferzonePRN);

  auto *tab = new QWidget;
  auto *layout = new QVBoxLayout(tab);
  layout->addWidget(
      includeExcludeBox(QStringLiteral("Pittogrammi"), edPittInc, edPittEsc, actSelMultiPitt));
  layout->addWidget(warningsBox);
  layout->addWidget(
      includeExcludeBox(QStringLiteral("Frasi H"), edFrasiHInc, edFrasiHEsc, actSelMultiFrasiH));
  layout->addWidget(moaBox);
  layout->addWidget(characteristics);
  layout->addWidget(bufferZones);
  layout->addStretch();
  return tab;
}

QWidget *ProductFilterPanel::createExpiryTab() {
  edRegPr = lineEdit("edRegPr");
  edRegPr->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edRegPr));
  edRegPr->setMaximumWidth(90);
  edDataReg1 = new OptionalDateEdit(QStringLiteral("edDataReg1"));
  edDataReg2 = new OptionalDateEdit(QStringLiteral("edDataReg2"));
  cbPrScad = checkBox("cbPrScad", QStringLiteral("Scadenze Prodotti Revocati"));
  cbPrTipoScad = named<QComboBox>(QStringLiteral("cbPrTipoScad"));
  cbPrTipoScad->addItems({QStringLiteral("Revoca autorizzazioni"),
                          QStringLiteral("Scadenza commercio"),
                          QStringLiteral("Scadenza utilizzo")});
  edPrDataScad1 = new OptionalDateEdit(QStringLiteral("edPrDataScad1"));
  edPrDataScad2 = new OptionalDateEdit(QStringLiteral("edPrDataScad2"));
  cbPrInCorso = checkBox("cbPrInCorso", QStringLiteral("Solo quelle in corso"));
  cbPrAutStr = new LookupCombo(QStringLiteral("cbPrAutStr"));
  cbFormulazPr = new LookupCombo(QStringLiteral("cbFormulazPr"));
  cbPrRevocato = checkBox("cbPrRevocato", QStringLiteral("Solo i prodotti revocati"));
  cbPrScadImp = checkBox("cbPrScadImp", QStringLiteral("Scadenze Impiego Coltura"));
  cbPrScadImpColtura = new LookupCombo(QStringLiteral("cbPrScadImpColtura"));
  cbPrScadImpColtura->setTypingAllowed(true);
  edPrDataScadImpColt1 = new OptionalDateEdit(QStringLiteral("edPrDataScadImpColt1"));
  edPrDataScadImpColt2 = new OptionalDateEdit(QStringLiteral("edPrDataScadImpColt2"));
  cbPrAzienda = new LookupCombo(QStringLiteral("cbPrAzienda"));
  cbPFnPO = checkBox("cbPFnPO", QStringLiteral("PFnPO"));
  cbPFnPE = checkBox("cbPFnPE", QStringLiteral("PFnPE"));
  cbGruppiChimiciPr = new LookupCombo(QStringLiteral("cbGruppiChimiciPr"));

  auto *registration = new QGroupBox(QStringLiteral("Numero e data registrazione:"));
  auto *registrationForm = new QFormLayout(registration);
  registrationForm->addRow(QStringLiteral("Reg.N°"), edRegPr);
  registrationForm->addRow(QStringLiteral("da"), edDataReg1);
  registrationForm->addRow(QStringLiteral("a"), edDataReg2);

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
  layout->addStretch();
  return tab;
}
