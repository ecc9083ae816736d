#include "fertilisers/widgets/FertiliserFilterPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/TDM.h"
#include "data/UseTree.h"
#include "dialogs/widgets/TfrmGetFertTipo.h"
#include "dialogs/widgets/TfrmGetFertilizzanti.h"
#include "fertilisers/FertiliserFilterComposer.h"
#include "fertilisers/FertiliserPageData.h"
#include "fertilisers/FertiliserTrees.h"
#include "fertilisers/RegistrationYear.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/RadioGroup.h"
#include "windows/widgets/UseTreeView.h"

using S = FertiliserFilterState;

FertiliserFilterPanel::FertiliserFilterPanel(FertiliserPageData &data, TDM &dm, QWidget *parent)
    : FilterPanelBase(
          FilterPanelNames::Of(QStringLiteral("FertiliserFilterPanel"), QStringLiteral("Fert"),
                               QStringLiteral("Fert"), QStringLiteral("Fert")),
          parent),
      data_(data),
      dm_(dm) {
  takeParts(actApplicaFiltroFert, actResetFiltroFert, btnApplicaFiltroFert, btnResetFert,
            pgFiltroFert);
  actAggiornaTVFert =
      addPanelAction(QStringLiteral("actAggiornaTVFert"), QStringLiteral("Aggiorna"));
  tsFiltroFertPrincipale = createMainTab();
  addFilterTab(tsFiltroFertPrincipale, QStringLiteral("tsFiltroFertPrincipale"),
               QStringLiteral("Principale"));
  followStatusText(data_.run());

  cbFertTitRaggr1->setListSource(&dm_.Lookup(QStringLiteral("qLkFertRaggr1")),
                                 QStringLiteral("ID_FERT_TIT_RAGGR1"),
                                 QStringLiteral("DESCRIZIONE"));
  cbFertMatP->setListSource(&dm_.Lookup(QStringLiteral("qLkFertMatp")),
                            QStringLiteral("ID_FERT_MATP"), QStringLiteral("DESCRIZIONE"));
  cbFertFabb->setListSource(&dm_.Lookup(QStringLiteral("qLkFertFabb")),
                            QStringLiteral("ID_FERT_FABB"), QStringLiteral("RAG_SOC"));
  cbFertDistr->setListSource(&dm_.Lookup(QStringLiteral("qLkFertDistr")),
                             QStringLiteral("ID_FERT_FABB"), QStringLiteral("RAG_SOC"));
  TvFertStd->setTable(&data_.tmpTvFertStd);
  TvFertSian->setTable(&data_.tmpTvFertSIAN);

  connectHandlers();
  setDialogs(standardDialogs());
  // The wizard of the trees shows no tabs; "Operativa" first.
  HideTabs(pgCtrlFertClass);
  rgTipoClass->setItemIndex(kOperativa);
  TipoClassClick();
  FiltraTipologiaFertChange();
}

FertiliserFilterDialogs FertiliserFilterPanel::standardDialogs() {
  FertiliserFilterDialogs dialogs;
  dialogs.selectFertiliser = [this](const QString &search, int &id, QString &name) {
    return SelectFertilizzante(search, id, name, this);
  };
  dialogs.selectType = [this](int classification, int treeKind, int &id, QString &name) {
    return SelectFertTipo(classification, treeKind, id, name, this);
  };
  return dialogs;
}

QWidget *FertiliserFilterPanel::createMainTab() {
  edFiltroNomeFert = bindings_.text(QStringLiteral("edFiltroNomeFert"), &S::edFiltroNomeFert);
  actEdFiltroNomeFertButton =
      AddEllipsisButton(edFiltroNomeFert, QStringLiteral("actEdFiltroNomeFertButton"),
                        QStringLiteral("Fertilizzanti"));
  edRegFert = bindings_.text(QStringLiteral("edRegFert"), &S::edRegFert);
  // No validator: a character it dropped would turn "-1" into 1 and
  // "1e309" into 1309; the whole text is checked instead.
  edAnnoFert = bindings_.number(
      QStringLiteral("edAnnoFert"), &S::edAnnoFert,
      [](const QString &text) { return RegistrationYearEntry(text, QDate::currentDate()); });
  edAnnoFert->setMaximumWidth(80);
  cbFertBio =
      bindings_.check(QStringLiteral("cbFertBio"), QStringLiteral("Solo BIO"), &S::cbFertBio);
  cbFertConv = bindings_.check(QStringLiteral("cbFertConv"), QStringLiteral("Solo Convenzionale"),
                               &S::cbFertConv);
  cbFiltraTipologiaFert =
      bindings_.check(QStringLiteral("cbFiltraTipologiaFert"),
                      QStringLiteral("Filtra per Tipologia"), &S::cbFiltraTipologiaFert);
  edFiltroDenomTipo = bindings_.text(QStringLiteral("edFiltroDenomTipo"), &S::edFiltroDenomTipo);
  edFiltroDenomTipo->setReadOnly(true);
  actEdFiltroDenomTipoButton =
      AddEllipsisButton(edFiltroDenomTipo, QStringLiteral("actEdFiltroDenomTipoButton"),
                        QStringLiteral("Denominazione del Tipo"));
  cbFertTitRaggr1 = bindings_.lookup(QStringLiteral("cbFertTitRaggr1"), &S::cbFertTitRaggr1);
  cbFertMatP = bindings_.lookup(QStringLiteral("cbFertMatP"), &S::cbFertMatP);
  cbFertFabb = bindings_.lookup(QStringLiteral("cbFertFabb"), &S::cbFertFabb);
  cbFertDistr = bindings_.lookup(QStringLiteral("cbFertDistr"), &S::cbFertDistr);

  auto *tab = new QWidget;
  auto *form = new QFormLayout(tab);
  form->addRow(QStringLiteral("Nome"), edFiltroNomeFert);
  form->addRow(QStringLiteral("Reg.N°"), edRegFert);
  form->addRow(QStringLiteral("Anno Reg."), edAnnoFert);
  form->addRow(Row({cbFertBio, cbFertConv}));
  form->addRow(createClassificationBox());
  form->addRow(QStringLiteral("Denominazione del Tipo"), edFiltroDenomTipo);
  form->addRow(QStringLiteral("Titoli"), cbFertTitRaggr1);
  form->addRow(QStringLiteral("Materie prime"), cbFertMatP);
  form->addRow(QStringLiteral("Fabbricante"), cbFertFabb);
  form->addRow(QStringLiteral("Distributore"), cbFertDistr);
  return tab;
}

QWidget *FertiliserFilterPanel::createClassificationBox() {
  rgTipoClass = bindings_.bind(
      new RadioGroup(QStringLiteral("rgTipoClass"), QStringLiteral("Classificazione"),
                     {QStringLiteral("Operativa"), QStringLiteral("Normativa")}),
      &S::rgTipoClass, Reset::Keep);
  edRicercaTipologiaFert = NamedLineEdit(QStringLiteral("edRicercaTipologiaFert"));
  lbFiltroFertClass = Named<QLabel>(QStringLiteral("lbFiltroFertClass"));
  lbFiltroFertClass->setWordWrap(true);
  pgCtrlFertClass = Named<QTabWidget>(QStringLiteral("pgCtrlFertClass"));
  TvFertStd = new UseTreeView(QStringLiteral("TvFertStd"));
  TvFertSian = new UseTreeView(QStringLiteral("TvFertSian"));
  tsStandard = DataPage(pgCtrlFertClass, QStringLiteral("tsStandard"), QStringLiteral("Operativa"));
  tsSian = DataPage(pgCtrlFertClass, QStringLiteral("tsSian"), QStringLiteral("Normativa"));
  FillDataPage(tsStandard, TvFertStd);
  FillDataPage(tsSian, TvFertSian);
  pgCtrlFertClass->setMinimumHeight(220);

  auto *box = new QGroupBox;
  auto *layout = new QVBoxLayout(box);
  layout->addWidget(cbFiltraTipologiaFert);
  layout->addWidget(rgTipoClass);
  auto *search = new QFormLayout;
  search->addRow(QStringLiteral("Selezione"), edRicercaTipologiaFert);
  layout->addLayout(search);
  layout->addWidget(lbFiltroFertClass);
  layout->addWidget(pgCtrlFertClass, 1);
  return box;
}

void FertiliserFilterPanel::connectHandlers() {
  connect(actAggiornaTVFert, &QAction::triggered, this, &FertiliserFilterPanel::AggiornaTVFert);
  connect(actEdFiltroNomeFertButton, &QAction::triggered, this,
          &FertiliserFilterPanel::ChooseFertilizzante);
  connect(actEdFiltroDenomTipoButton, &QAction::triggered, this,
          &FertiliserFilterPanel::ChooseFertTipo);
  // Checking one of the two boxes unchecks the other.
  connect(cbFertBio, &QCheckBox::toggled, this, [this](bool on) {
    if (on) cbFertConv->setChecked(false);
  });
  connect(cbFertConv, &QCheckBox::toggled, this, [this](bool on) {
    if (on) cbFertBio->setChecked(false);
  });
  connect(cbFiltraTipologiaFert, &QCheckBox::toggled, this,
          &FertiliserFilterPanel::FiltraTipologiaFertChange);
  connect(rgTipoClass, &RadioGroup::itemIndexChanged, this, &FertiliserFilterPanel::TipoClassClick);
  connect(edRicercaTipologiaFert, &QLineEdit::textChanged, this,
          &FertiliserFilterPanel::RicercaTipologiaFertChange);
  connect(&data_.tmpTvFertSIAN, &MemTable::currentChanged, this,
          &FertiliserFilterPanel::NodoSianChange);
  for (MemTable *tree : {&data_.tmpTvFertSIAN, &data_.tmpTvFertStd}) {
    connect(tree, &MemTable::currentChanged, this, &FertiliserFilterPanel::showCurrentNode);
    connect(tree, &MemTable::dataReset, this, &FertiliserFilterPanel::showCurrentNode);
  }
}

bool FertiliserFilterPanel::normativaActive() const {
  return rgTipoClass->itemIndex() == kNormativa;
}

MemTable &FertiliserFilterPanel::activeTree() const {
  return normativaActive() ? data_.tmpTvFertSIAN : data_.tmpTvFertStd;
}

int FertiliserFilterPanel::GetNodoFertCorrente() const {
  return CurrentFertiliserNode(activeTree()).id;
}

FertiliserFilterState FertiliserFilterPanel::readState() const {
  FertiliserFilterState s;
  bindings_.read(s);
  s.node = CurrentFertiliserNode(activeTree());
  s.tipoConsulta = consultationMode();
  s.today = QDate::currentDate();
  return s;
}

FilterRunOutcome FertiliserFilterPanel::runFilter(bool &saveQueryFlag) {
  return data_.applyFilter(readState(), saveQueryFlag);
}

void FertiliserFilterPanel::resetFilter() {
  data_.resetFilter();
  bindings_.reset();
  // The change handler runs also when the box was already off.
  FiltraTipologiaFertChange();
  edFiltroDenomTipo->setEnabled(true);
}

void FertiliserFilterPanel::filterRunEnded(FilterRunOutcome outcome) {
  if (outcome == FilterRunOutcome::Applied && data_.qFert.isOpen() && data_.qFert.isEmpty())
    MsgErrore(NoFertiliserFoundMessage(data_.statusText()));
}

void FertiliserFilterPanel::focusAfterApplyButton() {
  if (data_.qFert.isOpen() && !data_.qFert.isEmpty()) btnApplicaFiltroFert->setFocus();
}

void FertiliserFilterPanel::AggiornaTVFert() {
  RebuildTreeView(TvFertSian, data_.tmpTvFertSIAN, [this] {
    RebuildTreeView(TvFertStd, data_.tmpTvFertStd, [this] { data_.refreshTrees(); });
  });
}

void FertiliserFilterPanel::ChooseFertilizzante() {
  data_.FIdFertProd = 0;
  int id = 0;
  QString name;
  try {
    if (!dialogs_.selectFertiliser ||
        !dialogs_.selectFertiliser(edFiltroNomeFert->text(), id, name))
      return;
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return;
  }
  data_.FIdFertProd = id;
  edFiltroNomeFert->setText(name);
  actApplicaFiltroFert->trigger();
}

void FertiliserFilterPanel::ChooseFertTipo() {
  data_.FIdFertTipo = 0;
  const int classification = cbFiltraTipologiaFert->isChecked() ? GetNodoFertCorrente() : 0;
  int id = 0;
  QString name;
  try {
    if (!dialogs_.selectType ||
        !dialogs_.selectType(classification, rgTipoClass->itemIndex(), id, name))
      return;
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return;
  }
  data_.FIdFertTipo = id;
  edFiltroDenomTipo->setText(name);
}

void FertiliserFilterPanel::FiltraTipologiaFertChange() {
  const bool on = cbFiltraTipologiaFert->isChecked();
  for (QWidget *w :
       std::initializer_list<QWidget *>{edRicercaTipologiaFert, TvFertStd, TvFertSian, rgTipoClass})
    w->setEnabled(on);
  // The type box shows the type that filters: the one of a "Normativa"
  // type node while the tree filters, none of it once the tree is off.
  if (!on && !edFiltroDenomTipo->isEnabled()) edFiltroDenomTipo->clear();
  edFiltroDenomTipo->setEnabled(true);
  if (on && normativaActive() && CurrentFertiliserNode(data_.tmpTvFertSIAN).typeId >= 1)
    NodoSianChange();
}

void FertiliserFilterPanel::TipoClassClick() {
  edFiltroDenomTipo->clear();
  data_.FIdFertTipo = 0;
  edRicercaTipologiaFert->clear();
  if (normativaActive()) {
    pgCtrlFertClass->setCurrentWidget(tsSian);
    // The type box shows at once what the current node gives.
    NodoSianChange();
  } else {
    edFiltroDenomTipo->setEnabled(true);
    pgCtrlFertClass->setCurrentWidget(tsStandard);
  }
  showCurrentNode();
}

void FertiliserFilterPanel::RicercaTipologiaFertChange(const QString &text) {
  if (normativaActive())
    LocateUseTreeText(data_.tmpTvFertSIAN, text);
  else
    LocateUseTreeTextInTextOrder(data_.tmpTvFertStd, text);
}

void FertiliserFilterPanel::NodoSianChange() {
  // Only while the tree filters: the tree moves also when it is rebuilt.
  if (!normativaActive() || !cbFiltraTipologiaFert->isChecked() ||
      pgFiltroFert->currentWidget() != pgFiltroFert->widget(0))
    return;
  const FertiliserTreeNode node = CurrentFertiliserNode(data_.tmpTvFertSIAN);
  // The box shows the node's type or nothing: a type picked before in the
  // dialog would filter unseen, so it is forgotten with its name.
  data_.FIdFertTipo = 0;
  if (node.typeId >= 1) {
    edFiltroDenomTipo->setText(
        dm_.LookupValue(QStringLiteral("FERT_TIPO"), QStringLiteral("ID_FERT_TIPO"),
                        QString::number(node.typeId), QStringLiteral("DESCRIZIONE")));
    edFiltroDenomTipo->setEnabled(false);
  } else {
    edFiltroDenomTipo->clear();
    edFiltroDenomTipo->setEnabled(true);
  }
}

void FertiliserFilterPanel::showCurrentNode() {
  lbFiltroFertClass->setText(CurrentFertiliserNode(activeTree()).text);
}
