// Handlers of the product filter panel: applying and resetting the filter,
// the use tree, the adversity selection, the multi-selections, the popup
// preparation, the validators and the mutual exclusions.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

#include "Common/VEKUtils.h"
#include "data/PageFilter.h"
#include "data/TDM.h"
#include "products/AdversityLookup.h"
#include "products/ProductFilterValidators.h"
#include "products/ProductMoa.h"
#include "products/ProductPageData.h"
#include "products/UseTree.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/UseTreeView.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/CodeCombo.h"
#include "windows/widgets/FilterRun.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionalDateEdit.h"

namespace {

ComboChoice choiceOf(const LookupCombo *combo) {
  return ComboChoice{combo->editValue(), combo->displayText()};
}

ComboChoice choiceOf(const QComboBox *combo) {
  return ComboChoice{ComboCode(combo), combo->currentText()};
}

QString errorText(const std::exception &error) {
  if (const auto *vek = dynamic_cast<const VekError *>(&error)) return vek->message();
  return QString::fromLocal8Bit(error.what());
}

}  // namespace

void ProductFilterPanel::connectHandlers() {
  connect(actApplicaFiltroPr, &QAction::triggered, this, &ProductFilterPanel::ApplicaFiltroPr);
  connect(actResetFiltroPr, &QAction::triggered, this, &ProductFilterPanel::ResetFiltroPr);
  connect(actAggiornaTvPr, &QAction::triggered, this, &ProductFilterPanel::AggiornaTvPr);
  connect(btnApplicaFiltroPr, &QPushButton::clicked, this,
          &ProductFilterPanel::btnApplicaFiltroPrClick);
  connect(btnResetPR, &QPushButton::clicked, actResetFiltroPr, &QAction::trigger);
  connect(actSelMultiPitt, &QAction::triggered, this,
          [this] { SelectCodes(1, edPittInc, edPittEsc); });
  connect(actSelMultiFrasiH, &QAction::triggered, this,
          [this] { SelectCodes(2, edFrasiHInc, edFrasiHEsc); });
  connect(actSelMultiMoA, &QAction::triggered, this,
          [this] { SelectCodes(4, edMoAInc, edMoAEsc); });

  // Enter in these boxes applies the filter.
  for (LookupCombo *combo : {cbNomePr, cbTipologiaPr, cbResistenza, cbPrAutStr, cbPrAzienda})
    connect(combo, &LookupCombo::returnPressed, actApplicaFiltroPr, &QAction::trigger);

  connect(cbFiltroProdVegePr, &QCheckBox::toggled, this,
          &ProductFilterPanel::FiltroProdVegePrChange);
  connect(edRicercaTvPr, &QLineEdit::textChanged, this,
          [this](const QString &text) { LocateUseTreeText(data_.TmpTvPr, text); });
  connect(cbPrScad, &QCheckBox::toggled, this, &ProductFilterPanel::PrScadChange);
  connect(cbPrScadImp, &QCheckBox::toggled, this, &ProductFilterPanel::PrScadImpChange);
  connect(cbResistenza, &LookupCombo::editValueChanged, this,
          &ProductFilterPanel::ResistenzaChange);

  connect(edAvversita, &QLineEdit::editingFinished, this, &ProductFilterPanel::AvversitaValidate);
  auto *ellipsis = new QAction(QStringLiteral("..."), edAvversita);
  ellipsis->setObjectName(QStringLiteral("actEdAvversitaButton"));
  ellipsis->setToolTip(QStringLiteral("Avversità/Target"));
  ellipsis->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  edAvversita->addAction(ellipsis, QLineEdit::TrailingPosition);
  connect(ellipsis, &QAction::triggered, this, &ProductFilterPanel::SelectAdversity);

  for (QLineEdit *days : {gg1_Pr, gg2_Pr})
    connect(days, &QLineEdit::editingFinished, this, [this, days] { ValidateDays(days); });
  connect(edPrDataScad1, &OptionalDateEdit::valueEntered, this, [this] {
    ValidateMinimumDate(edPrDataScad1, ValidateProductExpiryFrom(edPrDataScad1->value()));
  });
  connect(edPrDataScadImpColt1, &OptionalDateEdit::valueEntered, this, [this] {
    ValidateMinimumDate(edPrDataScadImpColt1,
                        ValidateCropExpiryFrom(edPrDataScadImpColt1->value()));
  });

  const QList<QCheckBox *> characteristics{cbCorrobPR, cbSBPR, cbSBRPR, cbCSPR};
  for (QCheckBox *box : characteristics)
    connect(box, &QCheckBox::clicked, this,
            [this, box, characteristics] { ExclusiveClick(box, characteristics); });
  const QList<QCheckBox *> bufferZones{cbBufferzonePRS, cbBufferzonePRN};
  for (QCheckBox *box : bufferZones)
    connect(box, &QCheckBox::clicked, this,
            [this, box, bufferZones] { ExclusiveClick(box, bufferZones); });

  cbGruppiChimiciPr->beforePopup = [this] { return PrepareChemicalGroups(); };
  cbTipoComp->beforePopup = [this] { return PrepareComponentTypes(); };

  // The status text follows every run that had a filter, also when the
  // list then failed to open.
  connect(&data_, &ProductPageData::filterApplied, this,
          [this](const ProductFilterResult &result, bool) {
            if (result.HasFilter()) emit statusTextChanged(result.StatusText());
          });
}

void ProductFilterPanel::SetDialogs(ProductFilterDialogs dialogs) {
  dialogs_ = std::move(dialogs);
  const bool codes = bool(dialogs_.selectCodes);
  for (QAction *action : {actSelMultiPitt, actSelMultiFrasiH, actSelMultiMoA})
    action->setEnabled(codes);
}

ProductFilterState ProductFilterPanel::ReadState() const {
  ProductFilterState s;
  s.cbNomePr = choiceOf(cbNomePr);
  s.cbTipologiaPr = choiceOf(cbTipologiaPr);
  s.cbFiltroProdVegePr = cbFiltroProdVegePr->isChecked();
  s.TvPr = CurrentUseTreeNode(data_.TmpTvPr);
  s.cbPrincAtt_Pr = choiceOf(cbPrincAtt_Pr);
  s.cbPrincAtt_Pr2 = choiceOf(cbPrincAtt_Pr2);
  s.cbPrincAtt_Pr3 = choiceOf(cbPrincAtt_Pr3);
  s.cbTipoComp = choiceOf(cbTipoComp);
  s.saMix = rbSaDaSolo->isChecked()      ? SubstanceMix::DaSolo
            : rbSaInMiscela->isChecked() ? SubstanceMix::InMiscela
                                         : SubstanceMix::Tutti;
  s.cbDistribPr = choiceOf(cbDistribPr);
  s.cbPrBio = cbPrBio->isChecked();
  s.edAvversita = edAvversita->text();
  s.selectedAdversityCode = data_.SelectedAdversityCode;
  s.cbEscludiSerraPr = cbEscludiSerraPr->isChecked();
  s.cbEscludiCampoPr = cbEscludiCampoPr->isChecked();
  s.gg1_Pr = gg1_Pr->text();
  s.gg2_Pr = gg2_Pr->text();

  s.edPittInc = edPittInc->toPlainText();
  s.edPittEsc = edPittEsc->toPlainText();
  s.cbAvvertPrInc = choiceOf(cbAvvertPrInc);
  s.cbAvvertPrEsc = choiceOf(cbAvvertPrEsc);
  s.edFrasiHInc = edFrasiHInc->toPlainText();
  s.edFrasiHEsc = edFrasiHEsc->toPlainText();
  s.edMoAInc = edMoAInc->toPlainText();
  s.edMoAEsc = edMoAEsc->toPlainText();
  s.cbResistenza = choiceOf(cbResistenza);
  s.cbCorrobPR = cbCorrobPR->isChecked();
  s.cbSBPR = cbSBPR->isChecked();
  s.cbSBRPR = cbSBRPR->isChecked();
  s.cbCSPR = cbCSPR->isChecked();
  s.cbBufferzonePRS = cbBufferzonePRS->isChecked();
  s.cbBufferzonePRN = cbBufferzonePRN->isChecked();

  s.edRegPr = edRegPr->text();
  s.edDataReg1 = edDataReg1->value();
  s.edDataReg2 = edDataReg2->value();
  s.cbPrScad = cbPrScad->isChecked();
  s.cbPrTipoScad = std::max(0, cbPrTipoScad->currentIndex());
  s.edPrDataScad1 = edPrDataScad1->value();
  s.edPrDataScad2 = edPrDataScad2->value();
  s.cbPrInCorso = cbPrInCorso->isChecked();
  s.cbPrAutStr = choiceOf(cbPrAutStr);
  s.cbFormulazPr = choiceOf(cbFormulazPr);
  s.cbPrRevocato = cbPrRevocato->isChecked();
  s.cbPrScadImp = cbPrScadImp->isChecked();
  s.cbPrScadImpColtura = choiceOf(cbPrScadImpColtura);
  s.edPrDataScadImpColt1 = edPrDataScadImpColt1->value();
  s.edPrDataScadImpColt2 = edPrDataScadImpColt2->value();
  s.cbPrAzienda = choiceOf(cbPrAzienda);
  s.cbPFnPO = cbPFnPO->isChecked();
  s.cbPFnPE = cbPFnPE->isChecked();
  s.cbGruppiChimiciPr = choiceOf(cbGruppiChimiciPr);

  s.tipoConsulta = consultationMode_;
  s.cbRicercaDosi = doseDisplay_;
  s.today = QDate::currentDate();
  return s;
}

// ------------------------------------------------------------ apply, reset

void ProductFilterPanel::ApplicaFiltroPr() {
  bool &saveFlag = saveQueryFlag_ ? *saveQueryFlag_ : ownSaveQueryFlag_;
  auto outcome = ProductPageData::ApplyOutcome::Applied;
  QList<QWidget *> controls = listControls_;
  controls << btnApplicaFiltroPr;
  const bool ran =
      RunFilterAction(controls, [&] { outcome = data_.ApplyFilter(ReadState(), saveFlag); });
  if (ran && outcome == ProductPageData::ApplyOutcome::NoFilter)
    MsgErrore(PageFilter::NoFilterMessage());
  if (focusApply_) {
    btnApplicaFiltroPr->setFocus();
    focusNextChild();
  }
  focusApply_ = false;
}

void ProductFilterPanel::btnApplicaFiltroPrClick() {
  focusApply_ = true;
  actApplicaFiltroPr->trigger();
}

void ProductFilterPanel::ResetFiltroPr() {
  data_.ResetFilter();
  emit statusTextChanged(QString());
  for (LookupCombo *combo :
       {cbNomePr, cbTipologiaPr, cbGruppiChimiciPr, cbPrincAtt_Pr, cbPrincAtt_Pr2, cbPrincAtt_Pr3,
        cbFormulazPr, cbDistribPr, cbTipoComp, cbPrAutStr, cbPrAzienda, cbResistenza})
    combo->clearValue();
  for (OptionalDateEdit *date : {edDataReg1, edDataReg2, edPrDataScad1, edPrDataScad2,
                                 edPrDataScadImpColt1, edPrDataScadImpColt2})
    date->clearValue();
  cbAvvertPrInc->setCurrentIndex(0);
  cbAvvertPrEsc->setCurrentIndex(0);
  for (QLineEdit *edit : {edAvversita, gg1_Pr, gg2_Pr, edRegPr}) edit->clear();
  for (QPlainTextEdit *memo : {edPittEsc, edPittInc, edFrasiHInc, edFrasiHEsc, edMoAInc, edMoAEsc})
    memo->clear();
  for (QCheckBox *box : {cbFiltroProdVegePr, cbEscludiCampoPr, cbEscludiSerraPr, cbPrBio,
                         cbPrRevocato, cbPFnPO, cbPFnPE, cbPrScad, cbPrInCorso, cbPrScadImp,
                         cbCorrobPR, cbSBPR, cbSBRPR, cbCSPR, cbBufferzonePRS, cbBufferzonePRN})
    box->setChecked(false);
  rbSaTutti->setChecked(true);
  cbPrTipoScad->setCurrentIndex(0);
  adversityText_.clear();
  // The change handlers run also for boxes that were already off.
  FiltroProdVegePrChange();
  PrScadChange();
  PrScadImpChange();
}

void ProductFilterPanel::DoseDisplayChanged(bool on) {
  doseDisplay_ = on;
  if (data_.qPr.isOpen()) {
    focusApply_ = false;
    ApplicaFiltroPr();
  }
  if (!on) ResetFiltroPr();
}

// ------------------------------------------------------------ use tree

void ProductFilterPanel::AggiornaTvPr() {
  // The view is detached while the table is rebuilt and attached again
  // also when the rebuild fails.
  TvPr->setTable(nullptr);
  const auto reattach = qScopeGuard([this] { TvPr->setTable(&data_.TmpTvPr); });
  try {
    data_.RefreshUseTree();
  } catch (const std::exception &error) {
    MsgErrore(errorText(error));
  }
}

void ProductFilterPanel::FiltroProdVegePrChange() {
  const bool on = cbFiltroProdVegePr->isChecked();
  edRicercaTvPr->setEnabled(on);
  TvPr->setEnabled(on);
  for (QWidget *w : std::initializer_list<QWidget *>{lbEscludiNnAmm, cbEscludiSerraPr,
                                                     cbEscludiCampoPr, pnIntSicur})
    w->setVisible(on);
}

void ProductFilterPanel::PrScadChange() {
  const bool on = cbPrScad->isChecked();
  for (QWidget *w : std::initializer_list<QWidget *>{cbPrTipoScad, edPrDataScad1, edPrDataScad2})
    w->setEnabled(on);
}

void ProductFilterPanel::PrScadImpChange() {
  const bool on = cbPrScadImp->isChecked();
  for (QWidget *w : std::initializer_list<QWidget *>{cbPrScadImpColtura, edPrDataScadImpColt1,
                                                     edPrDataScadImpColt2})
    w->setEnabled(on);
}

// ------------------------------------------------------------ CLP and MoA

void ProductFilterPanel::ResistenzaChange() {
  edMoAEsc->clear();
  const QString product = cbResistenza->editValue();
  if (IsBlank(product)) return;
  try {
    edMoAEsc->setPlainText(ResistanceMoaExclusion(product, data_.qPr.connectionName()));
  } catch (const std::exception &error) {
    MsgErrore(errorText(error));
  }
}

void ProductFilterPanel::SelectCodes(int kind, QPlainTextEdit *include, QPlainTextEdit *exclude) {
  if (!dialogs_.selectCodes) return;
  QString included = include->toPlainText();
  QString excluded = exclude->toPlainText();
  if (!dialogs_.selectCodes(kind, included, excluded)) return;
  include->setPlainText(included);
  exclude->setPlainText(excluded);
}

void ProductFilterPanel::ExclusiveClick(QCheckBox *clicked, const QList<QCheckBox *> &group) {
  for (QCheckBox *other : group)
    if (other != clicked) other->setChecked(false);
}

// ------------------------------------------------------------ adversity

void ProductFilterPanel::AvversitaValidate() {
  if (IsBlank(edAvversita->text())) {
    data_.SelectedAdversityCode.clear();
    adversityText_.clear();
    return;
  }
  // The name the dialog put there needs no new lookup.
  if (!data_.SelectedAdversityCode.isEmpty() && edAvversita->text() == adversityText_) return;
  SelectAdversity();
}

void ProductFilterPanel::SelectAdversity() {
  // The dialog takes the focus from the box, which validates it again: a
  // call while one runs does nothing.
  if (selectingAdversity_) return;
  selectingAdversity_ = true;
  const auto done = qScopeGuard([this] { selectingAdversity_ = false; });

  data_.SelectedAdversityCode.clear();
  adversityText_.clear();
  try {
    SqlQuery qAvversita(QStringLiteral("qAvversita"), nullptr, data_.qPr.connectionName());
    qAvversita.setSql(AdversityByNameStatement(edAvversita->text()));
    qAvversita.open();
    if (qAvversita.recordCount() == 1) edAvversita->clear();
    qAvversita.close();
  } catch (const std::exception &error) {
    MsgErrore(errorText(error));
    return;
  }
  const UseTreeNode node = CurrentUseTreeNode(data_.TmpTvPr);
  const int plantProduct = cbFiltroProdVegePr->isChecked() && node.id > 0 ? node.id : 0;
  QString code;
  QString name;
  if (dialogs_.selectAdversity &&
      dialogs_.selectAdversity(edAvversita->text(), plantProduct, code, name)) {
    data_.SelectedAdversityCode = code;
    adversityText_ = name;
    edAvversita->setText(name);
  } else {
    // Without a chosen adversity the box shows no name.
    edAvversita->clear();
  }
}

// ------------------------------------------------------------ popups, validators

bool ProductFilterPanel::PrepareChemicalGroups() {
  try {
    dm_.OpenLookup(QStringLiteral("GruppiChimici"),
                   {{QStringLiteral("COD_TIPO"), cbTipologiaPr->editValue().trimmed()}});
  } catch (const std::exception &error) {
    MsgErrore(errorText(error));
    return false;
  }
  return true;
}

bool ProductFilterPanel::PrepareComponentTypes() {
  if (IsBlank(cbPrincAtt_Pr->editValue())) {
    MsgAttenzione(QStringLiteral("Nessuna sostanza attiva indicata."));
    return false;
  }
  try {
    dm_.OpenLookup(QStringLiteral("TipiComp"),
                   {{QStringLiteral("COD_PA"), cbPrincAtt_Pr->editValue().trimmed()}});
  } catch (const std::exception &error) {
    MsgErrore(errorText(error));
    return false;
  }
  if (dm_.Lookup(QStringLiteral("TipiComp")).isEmpty()) {
    MsgAttenzione(QStringLiteral("Nessun tipo presente per la sostanza attiva indicata."));
    return false;
  }
  return true;
}

void ProductFilterPanel::ValidateDays(QLineEdit *edit) {
  const QString message = ValidateIntervalDays(edit->text());
  if (message.isEmpty()) return;
  MsgAttenzione(message);
  edit->clear();
}

void ProductFilterPanel::ValidateMinimumDate(OptionalDateEdit *edit, const QString &message) {
  if (message.isEmpty()) return;
  MsgErrore(message);
  edit->clearValue();
}
