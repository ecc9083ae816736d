#include "assistant/widgets/AssistantEntryPanel.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Common/NumberText.h"
#include "assistant/widgets/OptionalDateTimeEdit.h"
#include "data/TDM.h"
#include "season/BbchStages.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/CodeCombo.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/LookupCombo.h"

namespace {

QPlainTextEdit *memo(const QString &name) {
  auto *edit = Named<QPlainTextEdit>(name);
  edit->setTabChangesFocus(true);
  edit->setFixedHeight(48);
  return edit;
}

QAction *panelAction(QWidget *panel, const QString &name, const QString &caption) {
  auto *action = new QAction(caption, panel);
  action->setObjectName(name);
  panel->addAction(action);
  return action;
}

QToolButton *actionButton(const QString &name, QAction *action) {
  auto *button = Named<QToolButton>(name);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

AssistantEntryPanel::AssistantEntryPanel(TDM &dm, MemTable &adversities, MemTable &units,
                                         QWidget *parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("pnFiltroAss"));
  cbAssTipoAgr = Named<QComboBox>(QStringLiteral("cbAssTipoAgr"));
  FillCodeCombo(cbAssTipoAgr,
                {QStringLiteral("C, Integrata obbligatoria"), QStringLiteral("B, Biologica"),
                 QStringLiteral("I, Integrata volontaria/SQNPI")});
  pnAss1Reg = Named<QWidget>(QStringLiteral("pnAss1Reg"));
  cxAssRegioni = new LookupCombo(QStringLiteral("cxAssRegioni"));
  cxAssRegioni->setListSource(&dm.kRegioniAtt, QStringLiteral("COD_REGIONE"),
                              QStringLiteral("DECODIFICA"));
  actOpenLinkReg =
      panelAction(this, QStringLiteral("actOpenLinkReg"), QStringLiteral("Disciplinare regionale"));
  actOpenLinkReg->setToolTip(QStringLiteral("Disciplinare regionale"));
  btnAssLinkReg = actionButton(QStringLiteral("btnAssLinkReg"), actOpenLinkReg);
  btnAssLinkReg->setText(QStringLiteral("..."));

  cxAssColtura = new LookupCombo(QStringLiteral("cxAssColtura"));
  cxAssColtura->setListSource(&dm.Lookup(QStringLiteral("qProdVegAss")), QStringLiteral("ID_PV"),
                              QStringLiteral("NOME_COLTURA"));
  cxAssProdotto = new LookupCombo(QStringLiteral("cxAssProdotto"));
  cxAssProdotto->setListSource(&dm.kProdotti, QStringLiteral("COD_PRODOTTO"),
                               QStringLiteral("NomeCommercialeD"));
  cxAssProdotto->setTypingAllowed(true);
  cxAssAvversita = new LookupCombo(QStringLiteral("cxAssAvversita"));
  cxAssAvversita->setListSource(&adversities, QStringLiteral("COD_AVVERSITA"),
                                QStringLiteral("NOME_ITA"));
  cxAssAvversita->setTypingAllowed(true);

  edAssVarieta = NamedLineEdit(QStringLiteral("edAssVarieta"));
  edAssAppezzamenti = NamedLineEdit(QStringLiteral("edAssAppezzamenti"));
  edAssSupHa = NamedLineEdit(QStringLiteral("edAssSupHa"));
  edDataInizioPrev = new OptionalDateTimeEdit(QStringLiteral("edDataInizioPrev"));
  cxAssGiustiInt = memo(QStringLiteral("cxAssGiustiInt"));
  cxStadioColt = memo(QStringLiteral("cxStadioColt"));
  cxNote = memo(QStringLiteral("cxNote"));
  edDoseImp = NamedLineEdit(QStringLiteral("edDoseImp"));
  cxAssUmDose = new LookupCombo(QStringLiteral("cxAssUmDose"));
  cxAssUmDose->setListSource(&units, QStringLiteral("COD_UM_DOSE"), QStringLiteral("DECODIFICA"));
  edVolAcqua = NamedLineEdit(QStringLiteral("edVolAcqua"));
  cxAssBbch = Named<QComboBox>(QStringLiteral("cxAssBbch"));
  cxAssBbch->setEditable(true);
  cxAssBbch->addItem(QString());
  for (const BbchStage &stage : BbchPrincipalStages())
    cxAssBbch->addItem(stage.code + QStringLiteral(" - ") + stage.description, stage.code);
  cxAssBbch->setInsertPolicy(QComboBox::NoInsert);
  edAssOperatore = NamedLineEdit(QStringLiteral("edAssOperatore"));
  for (QLineEdit *box : {edAssSupHa, edDoseImp, edVolAcqua}) box->setAlignment(Qt::AlignRight);

  btnVisDosiEtic = Named<QPushButton>(QStringLiteral("btnVisDosiEtic"),
                                      QStringLiteral("Visualizza dosi da etichetta"));
  btnVisIS = Named<QPushButton>(QStringLiteral("btnVisIS"),
                                QStringLiteral("Visualizza IS e prima data utile di raccolta"));
  btnEtichettaAss =
      Named<QPushButton>(QStringLiteral("btnEtichettaAss"), QStringLiteral("Etichetta"));

  actResetFiltroAss =
      panelAction(this, QStringLiteral("actResetFiltroAss"), QStringLiteral("Reset Filtro"));
  actAggiungiTratt =
      panelAction(this, QStringLiteral("actAggiungiTratt"), QStringLiteral("Aggiungi trattamento"));
  btnResetFiltroAss = actionButton(QStringLiteral("btnResetFiltroAss"), actResetFiltroAss);
  btnAggiungiTratt = actionButton(QStringLiteral("btnAggiungiTratt"), actAggiungiTratt);
  btnOpzioniAss = Named<QToolButton>(QStringLiteral("btnOpzioniAss"));
  btnOpzioniAss->setToolButtonStyle(Qt::ToolButtonTextOnly);
  btnOpzioniAss->setText(QStringLiteral("Opzioni"));

  buildLayout();
  connectHandlers();
  cxAssProdotto->setEnabled(false);
  cxAssAvversita->setEnabled(false);
  setProductButtonsEnabled(false);
  pnAss1Reg->hide();
}

void AssistantEntryPanel::buildLayout() {
  auto *regionLayout = new QHBoxLayout(pnAss1Reg);
  regionLayout->setContentsMargins(0, 0, 0, 0);
  regionLayout->addWidget(new QLabel(QStringLiteral("Regione")));
  regionLayout->addWidget(cxAssRegioni, 1);
  regionLayout->addWidget(btnAssLinkReg);

  auto *content = new QWidget;
  auto *form = new QFormLayout(content);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->addRow(QStringLiteral("Agricoltura"), cbAssTipoAgr);
  form->addRow(pnAss1Reg);
  form->addRow(QStringLiteral("Coltura"), cxAssColtura);
  form->addRow(QStringLiteral("Prodotto"), cxAssProdotto);
  form->addRow(QStringLiteral("Avversità"), cxAssAvversita);
  form->addRow(QStringLiteral("Varietà"), edAssVarieta);
  form->addRow(QStringLiteral("Appezzamenti"), edAssAppezzamenti);
  form->addRow(QStringLiteral("Superficie (Ha)"), edAssSupHa);
  form->addRow(QStringLiteral("Data e ora del trattamento"),
               DateTimeBoxWithButtons(edDataInizioPrev));
  form->addRow(QStringLiteral("Giustificazione intervento"), cxAssGiustiInt);
  form->addRow(QStringLiteral("Stadio BBCH"), cxAssBbch);
  form->addRow(QStringLiteral("Stadio Coltura"), cxStadioColt);
  form->addRow(QStringLiteral("Operatore"), edAssOperatore);
  form->addRow(QStringLiteral("Note"), cxNote);
  form->addRow(QStringLiteral("Dose impiegata (ha)"), edDoseImp);
  form->addRow(QStringLiteral("UM"), cxAssUmDose);
  form->addRow(QStringLiteral("Vol. Acqua ad ettaro (l/ha)"), edVolAcqua);
  form->addRow(btnVisDosiEtic);
  form->addRow(btnVisIS);
  form->addRow(btnEtichettaAss);
  // As the filter panels: lists narrow to the panel and long rows put their
  // field under the caption, so the form fits the panel at 1200 pixels
  // instead of scrolling sideways.
  FitToPanelWidth(content);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(Scrolled(content, QStringLiteral("sbFiltroAss")), 1);
  layout->addWidget(Row({btnResetFiltroAss, btnAggiungiTratt, btnOpzioniAss}));
}

void AssistantEntryPanel::setOptionsAction(QAction *action) {
  btnOpzioniAss->setDefaultAction(action);
}

void AssistantEntryPanel::connectHandlers() {
  connect(cbAssTipoAgr, &QComboBox::currentIndexChanged, this,
          &AssistantEntryPanel::farmingTypeChanged);
  connect(cxAssRegioni, &LookupCombo::editValueChanged, this, [this](const QString &code) {
    if (!code.trimmed().isEmpty()) emit regionLinkWanted(code);
  });
  connect(actOpenLinkReg, &QAction::triggered, this, [this] {
    const QString code = cxAssRegioni->editValue();
    if (!code.trimmed().isEmpty()) emit regionLinkWanted(code);
  });
  connect(cxAssColtura, &LookupCombo::editValueChanged, this, &AssistantEntryPanel::cropChanged);
  connect(cxAssProdotto, &LookupCombo::editValueChanged, this,
          &AssistantEntryPanel::productChanged);
  cxAssAvversita->beforePopup = [this] {
    emit adversityListWanted();
    return true;
  };
  cxAssUmDose->beforePopup = [this] {
    emit unitListWanted();
    return true;
  };
  for (QLineEdit *box : {edAssSupHa, edDoseImp, edVolAcqua})
    connect(box, &QLineEdit::editingFinished, this, [this, box] { checkNumberBox(box); });
}

void AssistantEntryPanel::farmingTypeChanged() {
  const bool integrated = ComboCode(cbAssTipoAgr) == QLatin1String("I");
  pnAss1Reg->setVisible(integrated);
  if (!integrated) cxAssRegioni->clearValue();
}

void AssistantEntryPanel::cropChanged() {
  cxAssProdotto->clearValue();
  cxAssAvversita->clearValue();
  const bool chosen = !cxAssColtura->editValue().trimmed().isEmpty();
  cxAssProdotto->setEnabled(chosen);
  if (!chosen) cxAssAvversita->setEnabled(false);
}

void AssistantEntryPanel::productChanged() {
  cxAssAvversita->clearValue();
  const bool chosen = !cxAssProdotto->editValue().trimmed().isEmpty();
  cxAssAvversita->setEnabled(chosen);
  setProductButtonsEnabled(chosen);
  if (chosen) emit productChosen();
}

void AssistantEntryPanel::setProductButtonsEnabled(bool enabled) {
  btnVisIS->setEnabled(enabled);
  btnVisDosiEtic->setEnabled(enabled);
  btnEtichettaAss->setEnabled(enabled);
  actAggiungiTratt->setEnabled(enabled);
}

void AssistantEntryPanel::resetControls() {
  cxAssColtura->clearValue();
  cxAssProdotto->clearValue();
  cxAssAvversita->clearValue();
  cxAssProdotto->setEnabled(false);
  cxAssAvversita->setEnabled(false);
  for (QLineEdit *edit : {edAssVarieta, edAssAppezzamenti, edAssSupHa, edDoseImp, edVolAcqua})
    edit->clear();
  edDataInizioPrev->setValue(QDateTime::currentDateTime());
  for (QPlainTextEdit *text : {cxStadioColt, cxAssGiustiInt, cxNote}) text->clear();
  cxAssBbch->setCurrentIndex(0);
  cxAssBbch->setEditText(QString());
  setProductButtonsEnabled(false);
  cbAssTipoAgr->setCurrentIndex(cbAssTipoAgr->findData(QStringLiteral("C")));
  pnAss1Reg->hide();
  cxAssRegioni->clearValue();
}

void AssistantEntryPanel::applyParcel(const Parcel &parcel) {
  cbAssTipoAgr->setCurrentIndex(std::max(0, cbAssTipoAgr->findData(parcel.farmingType)));
  farmingTypeChanged();
  // The panel shows the region for farming type I only; the season check
  // reads the parcel's own region whatever the type.
  if (parcel.farmingType == QLatin1String("I")) cxAssRegioni->setEditValue(parcel.regionCode);
  if (QString::number(parcel.cropId) != cxAssColtura->editValue())
    cxAssColtura->setEditValue(parcel.cropId > 0 ? QString::number(parcel.cropId) : QString());
  edAssVarieta->setText(parcel.variety);
  edAssAppezzamenti->setText(parcel.name);
}

bool AssistantEntryPanel::checkNumberBox(QLineEdit *box) {
  const QString caption = box == edAssSupHa  ? SurfaceBoxCaption()
                          : box == edDoseImp ? DoseBoxCaption()
                                             : WaterBoxCaption();
  const NumberEntry entry = EntryBoxEntry(box->text(), caption);
  if (entry.shown != box->text()) box->setText(entry.shown);
  if (entry.refusal.isEmpty()) return true;
  MsgAttenzione(entry.refusal);
  box->selectAll();
  return false;
}

TreatmentEntry AssistantEntryPanel::readEntry() const {
  TreatmentEntry e;
  e.cbAssTipoAgr = ComboCode(cbAssTipoAgr);
  e.cbAssTipoAgrText = cbAssTipoAgr->currentText();
  e.cxAssRegioni = cxAssRegioni->editValue();
  e.cxAssColtura = cxAssColtura->editValue().trimmed().toInt();
  e.cxAssColturaText = cxAssColtura->displayText();
  e.cxAssProdotto = cxAssProdotto->editValue();
  e.cxAssProdottoText = cxAssProdotto->displayText();
  e.cxAssAvversita = cxAssAvversita->editValue();
  e.cxAssAvversitaText = cxAssAvversita->displayText();
  e.edAssVarieta = edAssVarieta->text();
  e.edAssAppezzamenti = edAssAppezzamenti->text();
  e.edAssSupHa = edAssSupHa->text();
  e.edDataInizioPrev = edDataInizioPrev->value();
  e.cxAssGiustiInt = cxAssGiustiInt->toPlainText();
  e.cxStadioColt = cxStadioColt->toPlainText();
  e.cxNote = cxNote->toPlainText();
  e.edDoseImp = edDoseImp->text();
  e.cxAssUmDose = cxAssUmDose->editValue();
  e.cxAssUmDoseText = cxAssUmDose->displayText();
  e.edVolAcqua = edVolAcqua->text();
  e.cxAssBbch = cxAssBbch->currentText();
  e.edAssOperatore = edAssOperatore->text();
  return e;
}
