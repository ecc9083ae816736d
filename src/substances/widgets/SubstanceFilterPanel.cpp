#include "substances/widgets/SubstanceFilterPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/IntervalDays.h"
#include "data/TDM.h"
#include "data/UseTree.h"
#include "substances/SubstancePageData.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionalDateEdit.h"
#include "windows/widgets/UseTreeView.h"

using S = SubstanceFilterState;

SubstanceFilterPanel::SubstanceFilterPanel(SubstancePageData &data, TDM &dm, QWidget *parent)
    : FilterPanelBase(
          FilterPanelNames::Of(QStringLiteral("SubstanceFilterPanel"), QStringLiteral("Pa"),
                               QStringLiteral("PA"), QStringLiteral("Pa")),
          parent),
      data_(data),
      dm_(dm) {
  takeParts(actApplicaFiltroPa, actResetFiltroPa, btnApplicaFiltroPa, btnResetPA, pgFiltroPa);
  actAggiornaTvPa = addPanelAction(QStringLiteral("actAggiornaTvPa"), QStringLiteral("Aggiorna"));
  addFilterTab(createMainTab(), QStringLiteral("tsfPaPrincipale"), QStringLiteral("Principale"));
  addFilterTab(createExpiryTab(), QStringLiteral("tsFiltroScadSA"),
               QStringLiteral("Scadenze e altri filtri"));
  followStatusText(data_.run());

  cbNomePa->setListSource(&dm_.kPrincAtt, QStringLiteral("CODICE"), QStringLiteral("DecodificaD"));
  cbTipologiaPa->setListSource(&dm_.Lookup(QStringLiteral("Tipologie")), QStringLiteral("COD_TIPO"),
                               QStringLiteral("DECODIFICA"));
  cbGruppiChimiciPa->setListSource(&dm_.Lookup(QStringLiteral("GruppiChimici")),
                                   QStringLiteral("COD_GRUPPOCHIMICO"),
                                   QStringLiteral("DECODIFICA"));
  TvPa->setTable(&data_.TmpTvPa);

  connectHandlers();
  FiltroProdVegePaChange();
  PaScadChange();
}

QWidget *SubstanceFilterPanel::createMainTab() {
  cbNomePa = bindings_.lookup(QStringLiteral("cbNomePa"), &S::cbNomePa);
  cbTipologiaPa = bindings_.lookup(QStringLiteral("cbTipologiaPa"), &S::cbTipologiaPa);
  cbGruppiChimiciPa = bindings_.lookup(QStringLiteral("cbGruppiChimiciPa"), &S::cbGruppiChimiciPa);
  cbFiltroProdVegePa =
      bindings_.check(QStringLiteral("cbFiltroProdVegePa"), QStringLiteral("Filtra per Impiego"),
                      &S::cbFiltroProdVegePa);
  edRicercaTvPa = NamedLineEdit(QStringLiteral("edRicercaTvPa"));
  TvPa = new UseTreeView(QStringLiteral("TvPa"));
  TvPa->setMinimumHeight(180);
  gg1_Pa = bindings_.number(QStringLiteral("gg1_Pa"), &S::gg1_Pa, IntervalDaysEntry);
  gg2_Pa = bindings_.number(QStringLiteral("gg2_Pa"), &S::gg2_Pa, IntervalDaysEntry);
  pnIsSa = IntervalDaysBox(QStringLiteral("pnIsSa"), gg1_Pa, gg2_Pa);
  cbPaBio = bindings_.check(QStringLiteral("cbPaBio"),
                            QStringLiteral("Ammessa in agricoltura Biologica (BIO)"), &S::cbPaBio);
  cbCRBPA =
      bindings_.check(QStringLiteral("cbCRBPA"), QStringLiteral("Corroboranti (CRB)"), &S::cbCRBPA);
  cbSostBasePA = bindings_.check(QStringLiteral("cbSostBasePA"),
                                 QStringLiteral("Sostanza di base (SB)"), &S::cbSostBasePA);
  cbSostBassoRischioPA =
      bindings_.check(QStringLiteral("cbSostBassoRischioPA"),
                      QStringLiteral("Sostanza a basso rischio (SBR)"), &S::cbSostBassoRischioPA);
  cbCsPa = bindings_.check(QStringLiteral("cbCsPa"),
                           QStringLiteral("Candidata alla sostituzione (CS)"), &S::cbCsPa);

  auto *tab = new QWidget;
  auto *form = new QFormLayout(tab);
  form->addRow(QStringLiteral("Nome"), cbNomePa);
  form->addRow(QStringLiteral("Tipologia"), cbTipologiaPa);
  form->addRow(QStringLiteral("Gruppo chimico"), cbGruppiChimiciPa);
  form->addRow(cbFiltroProdVegePa);
  form->addRow(QStringLiteral("Ricerca"), edRicercaTvPa);
  form->addRow(TvPa);
  form->addRow(pnIsSa);
  form->addRow(cbPaBio);
  for (QCheckBox *box : {cbCRBPA, cbSostBasePA, cbSostBassoRischioPA, cbCsPa}) form->addRow(box);
  return tab;
}

QWidget *SubstanceFilterPanel::createExpiryTab() {
  cbPaScad = bindings_.check(QStringLiteral("cbPaScad"), QStringLiteral("Scadenze:"), &S::cbPaScad);
  cbPaTipoScad = bindings_.bind(ExpiryKindCombo(QStringLiteral("cbPaTipoScad")), &S::cbPaTipoScad);
  edPaDataScad1 = bindings_.date(QStringLiteral("edPaDataScad1"), &S::edPaDataScad1);
  edPaDataScad2 = bindings_.date(QStringLiteral("edPaDataScad2"), &S::edPaDataScad2);
  cbPaIscrAllegatoI = bindings_.check(QStringLiteral("cbPaIscrAllegatoI"),
                                      QStringLiteral("Approvata"), &S::cbPaIscrAllegatoI);
  cbPaNoIscrAllegatoI = bindings_.check(QStringLiteral("cbPaNoIscrAllegatoI"),
                                        QStringLiteral("Non approvata"), &S::cbPaNoIscrAllegatoI);
  cbPaRevocata =
      bindings_.check(QStringLiteral("cbPaRevocata"),
                      QStringLiteral("Revocata o non autorizzata in Italia"), &S::cbPaRevocata);

  auto *expiries = new QGroupBox;
  auto *expiriesForm = new QFormLayout(expiries);
  expiriesForm->addRow(cbPaScad);
  expiriesForm->addRow(cbPaTipoScad);
  expiriesForm->addRow(QStringLiteral("da"), edPaDataScad1);
  expiriesForm->addRow(QStringLiteral("a"), edPaDataScad2);
  auto *approval =
      Named<QGroupBox>(QStringLiteral("gbFiltroPA3"), QStringLiteral("Sostanza Attiva"));
  auto *approvalLayout = new QHBoxLayout(approval);
  approvalLayout->addWidget(cbPaIscrAllegatoI);
  approvalLayout->addWidget(cbPaNoIscrAllegatoI);

  auto *tab = new QWidget;
  auto *layout = new QVBoxLayout(tab);
  layout->addWidget(expiries);
  layout->addWidget(approval);
  layout->addWidget(cbPaRevocata);
  layout->addStretch();
  return tab;
}

void SubstanceFilterPanel::connectHandlers() {
  connect(actAggiornaTvPa, &QAction::triggered, this, &SubstanceFilterPanel::AggiornaTvPa);
  // Enter in these boxes applies the filter.
  for (LookupCombo *combo : {cbNomePa, cbTipologiaPa})
    connect(combo, &LookupCombo::returnPressed, actApplicaFiltroPa, &QAction::trigger);
  connect(cbFiltroProdVegePa, &QCheckBox::toggled, this,
          &SubstanceFilterPanel::FiltroProdVegePaChange);
  connect(edRicercaTvPa, &QLineEdit::textChanged, this,
          [this](const QString &text) { LocateUseTreeText(data_.TmpTvPa, text); });
  connect(cbPaScad, &QCheckBox::toggled, this, &SubstanceFilterPanel::PaScadChange);
  connect(cbPaIscrAllegatoI, &QCheckBox::toggled, this,
          [this] { uncheckSuspended(cbPaNoIscrAllegatoI); });
  connect(cbPaNoIscrAllegatoI, &QCheckBox::toggled, this,
          [this] { uncheckSuspended(cbPaIscrAllegatoI); });
  const QList<QCheckBox *> characteristics{cbCRBPA, cbSostBasePA, cbSostBassoRischioPA, cbCsPa};
  for (QCheckBox *box : characteristics)
    connect(box, &QCheckBox::clicked, this,
            [this, box, characteristics] { exclusiveClick(box, characteristics); });
  cbGruppiChimiciPa->beforePopup = [this] {
    return reopenLookup(dm_, QStringLiteral("GruppiChimici"),
                        {{QStringLiteral("COD_TIPO"), cbTipologiaPa->editValue().trimmed()}});
  };
}

SubstanceFilterState SubstanceFilterPanel::readState() const {
  SubstanceFilterState s;
  bindings_.read(s);
  s.TvPa = CurrentUseTreeNode(data_.TmpTvPa);
  s.tipoConsulta = consultationMode();
  return s;
}

void SubstanceFilterPanel::setConsultationMode(int mode) {
  FilterPanelBase::setConsultationMode(mode);
  cbPaRevocata->setEnabled(mode == 0);
}

FilterRunOutcome SubstanceFilterPanel::runFilter(bool &saveQueryFlag) {
  return data_.applyFilter(readState(), saveQueryFlag);
}

void SubstanceFilterPanel::resetFilter() {
  data_.resetFilter();
  bindings_.reset();
  // The change handlers run also for boxes that were already off.
  FiltroProdVegePaChange();
  PaScadChange();
}

void SubstanceFilterPanel::AggiornaTvPa() {
  RebuildTreeView(TvPa, data_.TmpTvPa, [this] { data_.refreshUseTree(); });
}

void SubstanceFilterPanel::FiltroProdVegePaChange() {
  const bool on = cbFiltroProdVegePa->isChecked();
  edRicercaTvPa->setEnabled(on);
  TvPa->setEnabled(on);
  pnIsSa->setVisible(on);
}

void SubstanceFilterPanel::PaScadChange() {
  const bool on = cbPaScad->isChecked();
  for (QWidget *w : std::initializer_list<QWidget *>{cbPaTipoScad, edPaDataScad1, edPaDataScad2})
    w->setEnabled(on);
}

void SubstanceFilterPanel::uncheckSuspended(QCheckBox *other) {
  const QSignalBlocker suspended(other);
  other->setChecked(false);
}
