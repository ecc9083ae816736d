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
#include "data/UseTree.h"
#include "products/AdversityLookup.h"
#include "products/ProductFilterValidators.h"
#include "products/ProductMoa.h"
#include "products/ProductPageData.h"
#include "products/widgets/ProductFilterPanel.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/CodeCombo.h"
#include "windows/widgets/FilterRun.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionalDateEdit.h"
#include "windows/widgets/UseTreeView.h"

// The controls and actions must already exist here, because their pointers are used unchecked.
void ProductFilterPanel::connectHandlers() {
  connect(actAggiornaTvPr, &QAction::triggered, this, &ProductFilterPanel::AggiornaTvPr);
  connect(actSelMultiPitt, &QAction::triggered, this,
          [this] { selectCodes(1, edPittInc, edPittEsc); });
  connect(actSelMultiFrasiH, &QAction::triggered, this,
          [this] { selectCodes(2, edFrasiHInc, edFrasiHEsc); });
  connect(actSelMultiMoA, &QAction::triggered, this,
          [this] { selectCodes(4, edMoAInc, edMoAEsc); });

  // Enter in these boxes applies the filter.
  for (LookupCombo *combo : {cbNomePr, cbTipologiaPr, cbResistenza, cbPrAutStr, cbPrAzienda})
    connect(combo, &LookupCombo::returnPressed, actApplicaFiltroPr, &QAction::trigger);

  // toggled comes only when the state really changes, so a box set to the value it already has
  // runs no handler; resetFilter() calls the three handlers itself for that reason.
  connect(cbFiltroProdVegePr, &QCheckBox::toggled, this,
          &ProductFilterPanel::FiltroProdVegePrChange);
  connect(edRicercaTvPr, &QLineEdit::textChanged, this,
          [this](const QString &text) { LocateUseTreeText(data_.TmpTvPr, text); });
  connect(cbPrScad, &QCheckBox::toggled, this, &ProductFilterPanel::PrScadChange);
  connect(cbPrScadImp, &QCheckBox::toggled, this, &ProductFilterPanel::PrScadImpChange);
  connect(cbResistenza, &LookupCombo::editValueChanged, this,
          &ProductFilterPanel::ResistenzaChange);

  // editingFinished comes on Enter and on loss of focus, so a typed name is resolved when the user
  // leaves the box. The "..." action calls selectAdversity() directly and so skips the test for an
  // unchanged name.
  connect(edAvversita, &QLineEdit::editingFinished, this, &ProductFilterPanel::AvversitaValidate);
  auto *ellipsis = new QAction(QStringLiteral("..."), edAvversita);
  ellipsis->setObjectName(QStringLiteral("actEdAvversitaButton"));
  ellipsis->setToolTip(QStringLiteral("Avversità/Target"));
  ellipsis->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  edAvversita->addAction(ellipsis, QLineEdit::TrailingPosition);
  connect(ellipsis, &QAction::triggered, this, &ProductFilterPanel::selectAdversity);

  connect(edPrDataScad1, &OptionalDateEdit::valueEntered, this, [this] {
    validateMinimumDate(edPrDataScad1, ValidateProductExpiryFrom(edPrDataScad1->value()));
  });
  connect(edPrDataScadImpColt1, &OptionalDateEdit::valueEntered, this, [this] {
    validateMinimumDate(edPrDataScadImpColt1,
                        ValidateCropExpiryFrom(edPrDataScadImpColt1->value()));
  });

  // clicked, unlike toggled, is not emitted by setChecked(), so filling or resetting the boxes
  // from code does not start the exclusion. The lambdas copy the list because the local one is
  // gone when they run.
  const QList<QCheckBox *> characteristics{cbCorrobPR, cbSBPR, cbSBRPR, cbCSPR};
  for (QCheckBox *box : characteristics)
    connect(box, &QCheckBox::clicked, this,
            [this, box, characteristics] { exclusiveClick(box, characteristics); });
  const QList<QCheckBox *> bufferZones{cbBufferzonePRS, cbBufferzonePRN};
  for (QCheckBox *box : bufferZones)
    connect(box, &QCheckBox::clicked, this,
            [this, box, bufferZones] { exclusiveClick(box, bufferZones); });

  // Both lists depend on another box (the product type, the first substance), so they are prepared
  // at the popup with the value that box holds then; false reports that there is no list to show.
  cbGruppiChimiciPr->beforePopup = [this] { return prepareChemicalGroups(); };
  cbTipoComp->beforePopup = [this] { return prepareComponentTypes(); };
}

// An empty selectCodes disables the three multi-selection actions. selectAdversity has no such
// switch: it is tested at the moment of use.
void ProductFilterPanel::setDialogs(ProductFilterDialogs dialogs) {
  dialogs_ = std::move(dialogs);
  const bool codes = bool(dialogs_.selectCodes);
  for (QAction *action : {actSelMultiPitt, actSelMultiFrasiH, actSelMultiMoA})
    action->setEnabled(codes);
}

ProductFilterState ProductFilterPanel::readState() const {
  ProductFilterState s;
  // The bindings cover only bound controls. The tree node, adversity code, consultation mode, dose
  // switch and date live elsewhere and have to be added here, or the filter would run with their
  // defaults.
  bindings_.read(s);
  s.TvPr = CurrentUseTreeNode(data_.TmpTvPr);
  s.selectedAdversityCode = data_.SelectedAdversityCode;
  s.tipoConsulta = consultationMode();
  s.cbRicercaDosi = doseDisplay_;
  s.today = QDate::currentDate();
  return s;
}

// ------------------------------------------------------------ apply, reset

FilterRunOutcome ProductFilterPanel::runFilter(bool &saveQueryFlag) {
  return data_.applyFilter(readState(), saveQueryFlag);
}

void ProductFilterPanel::resetFilter() {
  data_.resetFilter();
  bindings_.reset();
  // The remembered name is a plain member that the bindings do not reach, so it is cleared
  // separately.
  adversityText_.clear();
  // The change handlers run also for boxes that were already off.
  FiltroProdVegePrChange();
  PrScadChange();
  PrScadImpChange();
}

// Fields the hand-off does not carry, such as the second and third substance, are left as they
// are; the caller has to reset the panel first.
void ProductFilterPanel::setFromSubstance(const ProductsOfSubstance &handOff) {
  cbTipologiaPr->setEditValue(handOff.type.key);
  cbGruppiChimiciPr->setEditValue(handOff.chemicalGroup.key);
  cbFiltroProdVegePr->setChecked(handOff.useTree);
  if (handOff.useTree) {
    // The tree is rebuilt before the node is located, since locate() can only find a row that has
    // been loaded. trigger() runs the handler before it returns.
    actAggiornaTvPr->trigger();
    data_.TmpTvPr.locate(QStringLiteral("ID_NODO"), handOff.treeNodeId);
  }
  gg1_Pr->setText(handOff.fromDays);
  gg2_Pr->setText(handOff.toDays);
  cbPrincAtt_Pr->setEditValue(handOff.substanceCode);
  switch (handOff.mix) {
    case ProductsOfSubstance::Mix::Alone:
      rbSaDaSolo->setChecked(true);
      break;
    case ProductsOfSubstance::Mix::InMixture:
      rbSaInMiscela->setChecked(true);
      break;
    case ProductsOfSubstance::Mix::All:
      rbSaTutti->setChecked(true);
      break;
  }
  cbPrBio->setChecked(handOff.organic);
}

void ProductFilterPanel::setFromDiscipline(const ProductsOfDiscipline &handOff) {
  if (handOff.setCrop) {
    cbFiltroProdVegePr->setChecked(true);
    actAggiornaTvPr->trigger();
    data_.TmpTvPr.locate(QStringLiteral("ID_NODO"), handOff.plantProductId);
    cbEscludiSerraPr->setChecked(handOff.greenhouse);
  }
  LookupCombo *boxes[] = {cbPrincAtt_Pr, cbPrincAtt_Pr2, cbPrincAtt_Pr3};
  // Each code keeps its position: the codes "A", "", "C" fill the first and third box and leave
  // the second untouched. Codes after the third are ignored, and a shorter list ends the loop
  // early.
  for (int i = 0; i < 3 && i < handOff.substanceCodes.size(); ++i)
    if (!IsBlank(handOff.substanceCodes.at(i)))
      boxes[i]->setEditValue(handOff.substanceCodes.at(i));
  rbSaDaSolo->setChecked(true);
  if (handOff.setAdversity) {
    // Code, remembered name and box text are set together. AvversitaValidate() then finds a code
    // and an unchanged name and starts no lookup when the user passes through the box.
    data_.SelectedAdversityCode = handOff.adversityCode;
    adversityText_ = handOff.adversityName;
    edAvversita->setText(handOff.adversityName);
  }
}

void ProductFilterPanel::doseDisplayChanged(bool on) {
  // Stored first because readState() takes the switch from this member when the filter runs below.
  // With the list closed, switching on does nothing more than store it.
  doseDisplay_ = on;
  if (data_.qPr.isOpen()) {
    clearFocusApply();
    actApplicaFiltroPr->trigger();
  }
  if (!on) actResetFiltroPr->trigger();
}

// ------------------------------------------------------------ use tree

void ProductFilterPanel::AggiornaTvPr() {
  // The data refresh is passed as a callback, so the helper decides at which point of the rebuild
  // it runs.
  RebuildTreeView(TvPr, data_.TmpTvPr, [this] { data_.refreshUseTree(); });
}

// The search box and tree stay visible but disabled, while the greenhouse, field and safety
// interval controls disappear. Hiding does not clear them: their values are still there when they
// return.
void ProductFilterPanel::FiltroProdVegePrChange() {
  const bool on = cbFiltroProdVegePr->isChecked();
  edRicercaTvPr->setEnabled(on);
  TvPr->setEnabled(on);
  for (QWidget *w : std::initializer_list<QWidget *>{lbEscludiNnAmm, cbEscludiSerraPr,
                                                     cbEscludiCampoPr, pnIntSicur})
    w->setVisible(on);
}

// Disabling keeps the chosen type and dates, so they come back when the box is ticked again.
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
  // Cleared before anything else, so a blank product or a failed lookup leaves no exclusions of
  // the previous product. Codes entered by hand in this box are lost as well.
  edMoAEsc->clear();
  const QString product = cbResistenza->editValue();
  if (IsBlank(product)) return;
  try {
    edMoAEsc->setPlainText(ResistanceMoaExclusion(product, data_.qPr.connectionName()));
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}

void ProductFilterPanel::selectCodes(int kind, QPlainTextEdit *include, QPlainTextEdit *exclude) {
  if (!dialogs_.selectCodes) return;
  // The dialog works on copies, and the boxes are written only after OK, so a cancelled dialog
  // changes nothing even if it altered the strings.
  QString included = include->toPlainText();
  QString excluded = exclude->toPlainText();
  if (!dialogs_.selectCodes(kind, included, excluded)) return;
  include->setPlainText(included);
  exclude->setPlainText(excluded);
}

// ------------------------------------------------------------ adversity

void ProductFilterPanel::AvversitaValidate() {
  // Emptying the box must also drop the code, which readState() passes on separately; otherwise
  // the filter would go on using an adversity no longer shown.
  if (IsBlank(edAvversita->text())) {
    data_.SelectedAdversityCode.clear();
    adversityText_.clear();
    return;
  }
  // The name the dialog put there needs no new lookup.
  if (!data_.SelectedAdversityCode.isEmpty() && edAvversita->text() == adversityText_) return;
  selectAdversity();
}

// Resolves the text in two stages: a unique match is taken at once, anything else goes to the
// dialog. The code, the remembered name and the box are kept in step on each successful path.
void ProductFilterPanel::selectAdversity() {
  // The dialog takes the focus from the box, which validates it again: a
  // call while one runs does nothing.
  if (selectingAdversity_) return;
  selectingAdversity_ = true;
  // The guard clears the flag on every way out, including the early returns and an exception from
  // the dialog; a flag left set would block all later selections.
  const auto done = qScopeGuard([this] { selectingAdversity_ = false; });

  // The old choice is dropped before the lookup. If that fails, the typed text stays without a
  // code, so the next validation tries again.
  data_.SelectedAdversityCode.clear();
  adversityText_.clear();
  try {
    // A name that exactly one adversity has chooses it: the name shown and
    // the code filtered are always the same pest.
    if (const auto found =
            UniqueAdversity(edAvversita->text(), AdversityByNameStatement(edAvversita->text()),
                            data_.qPr.connectionName())) {
      data_.SelectedAdversityCode = found->first;
      adversityText_ = found->second;
      edAvversita->setText(adversityText_);
      return;
    }
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return;
  }
  const UseTreeNode node = CurrentUseTreeNode(data_.TmpTvPr);
  // The dialog is narrowed to a crop only when the tree filter is on and a real node is current.
  // With node 57 current the id is 57 with the box ticked and 0, meaning none, without it.
  const int plantProduct = cbFiltroProdVegePr->isChecked() && node.id > 0 ? node.id : 0;
  QString code;
  QString name;
  // A cancel and an absent dialog end alike: the code is already gone, so the text is removed too.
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

bool ProductFilterPanel::prepareChemicalGroups() {
  return reopenLookup(dm_, QStringLiteral("GruppiChimici"),
                      {{QStringLiteral("COD_TIPO"), cbTipologiaPr->editValue().trimmed()}});
}

bool ProductFilterPanel::prepareComponentTypes() {
  // Only the first substance box counts here; the other two are not consulted.
  if (IsBlank(cbPrincAtt_Pr->editValue())) {
    MsgAttenzione(QStringLiteral("Nessuna sostanza attiva indicata."));
    return false;
  }
  if (!reopenLookup(dm_, QStringLiteral("TipiComp"),
                    {{QStringLiteral("COD_PA"), cbPrincAtt_Pr->editValue().trimmed()}}))
    return false;
  // Reopening can succeed and still return no rows, so the empty list needs its own message.
  if (dm_.Lookup(QStringLiteral("TipiComp")).isEmpty()) {
    MsgAttenzione(QStringLiteral("Nessun tipo presente per la sostanza attiva indicata."));
    return false;
  }
  return true;
}

// Takes the finished message rather than a rule, so both date boxes can share it. An empty message
// means the date is accepted; otherwise the entry is removed after the message.
void ProductFilterPanel::validateMinimumDate(OptionalDateEdit *edit, const QString &message) {
  if (message.isEmpty()) return;
  MsgErrore(message);
  edit->clearValue();
}
