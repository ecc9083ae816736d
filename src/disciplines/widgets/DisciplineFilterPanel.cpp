/*
 * Builds the discipline filter's controls, keeps the adversity in step with the crop, and turns
 * the controls into the state and crop that the page data filters by. An adversity is a pair: the
 * name in the box and the code in CodAvversitaDisc, with adversityText_ recording which name the
 * code belongs to. Region ticks live in the Sel field of dm_.kRegioni, so reading and ticking both
 * walk that table. The flags searching_ and tickingAll_ keep the panel from reacting to its own
 * changes. Controls must exist before list sources are set and signals connected.
 */
#include "disciplines/widgets/DisciplineFilterPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/GridColumnFactory.h"
#include "Common/SqlQuery.h"
#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "data/TDM.h"
#include "dialogs/widgets/TfrmGetAvversita.h"
#include "products/AdversityLookup.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ConnectingWindow.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/LookupCombo.h"

using S = DisciplineFilterState;

namespace {

void defineRegionColumns(GridData &grid) {
  GridColumn sel =
      CheckColumn(QStringLiteral("dbgRegioni"), QStringLiteral("Sel"), QStringLiteral("Sel"), 40);
  // The ticks in this column are what readState collects, so it must take input; the flag is
  // cleared before the column goes to the grid.
  sel.readOnly = false;
  grid.addColumn(sel);
  grid.addColumn(TextColumn(QStringLiteral("dbgRegioni"), QStringLiteral("DECODIFICA"),
                            QStringLiteral("Regione"), 170));
}

}  // namespace

DisciplineFilterPanel::DisciplineFilterPanel(DisciplinePageData &data, TDM &dm, QWidget *parent)
    : FilterPanelBase(
          FilterPanelNames::Of(QStringLiteral("DisciplineFilterPanel"), QStringLiteral("Disc"),
                               QStringLiteral("Disc"), QStringLiteral("Disc")),
          parent),
      data_(data),
      dm_(dm) {
  // Fills these five pointers, which have no initial value. connectHandlers uses
  // actApplicaFiltroDisc, so this has to come first.
  takeParts(actApplicaFiltroDisc, actResetFiltroDisc, btnApplicaFiltroDisc, btnResetDisc,
            pgFiltroDisc);
  // createMainTab assigns the control pointers that the setListSource calls below go through.
  addFilterTab(createMainTab(), QStringLiteral("tsFiltroDisc"), QStringLiteral("Principale"));
  followStatusText(data_.run());
  cbColtura_Disc->setListSource(&dm_.Lookup(QStringLiteral("qColtureDisc")),
                                QStringLiteral("COD_COLT_DISC"), QStringLiteral("DECODIFICA"));
  cbTipoInt_Disc->setListSource(&dm_.Lookup(QStringLiteral("qTipiInt")),
                                QStringLiteral("COD_TIPO_INT"), QStringLiteral("DECODIFICA"));
  for (LookupCombo *box : {cbSostAtt1_Disc, cbSostAtt2_Disc, cbSostAtt3_Disc})
    box->setListSource(&dm_.kPrincAtt, QStringLiteral("CODICE"), QStringLiteral("DecodificaD"));
  // The default way to choose an adversity. It is held as a function so that setAdversityDialog
  // can put another in its place; true means that code and name were filled through the
  // references.
  adversityDialog_ = [this](const QString &search, const QString &kind, const QString &crop,
                            QString &code, QString &name) {
    return SelectAvversitaDisc(search, kind, crop, code, name, this);
  };
  connectHandlers();
}

QWidget *DisciplineFilterPanel::createMainTab() {
  // Controls made through bindings_ are tied to their state member here, so bindings_.read and
  // bindings_.reset cover them. The adversity code and the region ticks are not bound: readState
  // and resetFilter handle them separately.
  cbColtura_Disc = bindings_.lookup(QStringLiteral("cbColtura_Disc"), &S::cbColtura_Disc);
  cbTipoInt_Disc = bindings_.lookup(QStringLiteral("cbTipoInt_Disc"), &S::cbTipoInt_Disc);
  edAvversitaDisc = bindings_.text(QStringLiteral("edAvversitaDisc"), &S::edAvversitaDisc);
  actEdAvversitaDiscButton =
      AddEllipsisButton(edAvversitaDisc, QStringLiteral("actEdAvversitaDiscButton"),
                        QStringLiteral("Avversità/Target"));
  cbSostAtt1_Disc = bindings_.lookup(QStringLiteral("cbSostAtt1_Disc"), &S::cbSostAtt1_Disc);
  cbSostAtt2_Disc = bindings_.lookup(QStringLiteral("cbSostAtt2_Disc"), &S::cbSostAtt2_Disc);
  cbSostAtt3_Disc = bindings_.lookup(QStringLiteral("cbSostAtt3_Disc"), &S::cbSostAtt3_Disc);
  cbTutteReg = bindings_.check(QStringLiteral("cbTutteReg"), QStringLiteral("Seleziona tutti"),
                               &S::cbTutteReg);
  dbgRegioni =
      CreateGrid(QStringLiteral("dbgRegioni"), defineRegionColumns, &dm_.kRegioni, nullptr);
  dbgRegioni->setFooterEnabled(false);
  dbgRegioni->setHeaderMenuEnabled(false);
  dbgRegioni->setMinimumHeight(260);

  auto *tab = new QWidget;
  auto *form = new QFormLayout(tab);
  form->addRow(QStringLiteral("Coltura"), cbColtura_Disc);
  form->addRow(QStringLiteral("Intervento"), cbTipoInt_Disc);
  form->addRow(QStringLiteral("Avversità/Target"), edAvversitaDisc);
  form->addRow(QStringLiteral("Sost.Att. 1"), cbSostAtt1_Disc);
  form->addRow(new QLabel(QStringLiteral("in miscela con:")));
  form->addRow(QStringLiteral("Sost.Att. 2"), cbSostAtt2_Disc);
  form->addRow(QStringLiteral("Sost.Att. 3"), cbSostAtt3_Disc);
  form->addRow(new QLabel(QStringLiteral("Disciplinari")));
  form->addRow(cbTutteReg);
  form->addRow(dbgRegioni);
  return tab;
}

void DisciplineFilterPanel::connectHandlers() {
  connect(cbColtura_Disc, &LookupCombo::returnPressed, actApplicaFiltroDisc, &QAction::trigger);
  connect(cbColtura_Disc, &LookupCombo::editValueChanged, this,
          &DisciplineFilterPanel::ColturaChange);
  // With no crop the user gets the warning and the box gets false as the answer.
  cbTipoInt_Disc->beforePopup = [this] { return cropChosen(); };
  // The crop is checked before the search starts, because searchAdversity empties the box when
  // there is no crop; from the button the typed text stays.
  connect(actEdAvversitaDiscButton, &QAction::triggered, this, [this] {
    if (cropChosen()) searchAdversity();
  });
  connect(edAvversitaDisc, &QLineEdit::editingFinished, this,
          &DisciplineFilterPanel::AvversitaValidate);
  // clicked is used rather than toggled because setChecked does not emit it. With toggled,
  // unticking one region would clear "Seleziona tutti" and so untick all the others.
  connect(cbTutteReg, &QCheckBox::clicked, this, &DisciplineFilterPanel::TutteRegClick);
  // A region ticked or unticked by hand unticks "Seleziona tutti" (without
  // running its click).
  connect(&dm_.kRegioni, &MemTable::recordChanged, this, [this] {
    // TutteRegClick posts the records one by one; without this test the first post would untick
    // the box the user has just ticked.
    if (!tickingAll_) cbTutteReg->setChecked(false);
  });
}

// Tests and warns in one step, so callers only have to stop on false.
bool DisciplineFilterPanel::cropChosen() {
  if (!IsBlank(cbColtura_Disc->editValue())) return true;
  MsgAttenzione(QStringLiteral("Selezionare una coltura."));
  return false;
}

// Code, remembered name and box text are cleared together, since a code left behind would still
// reach the filter through readState. QLineEdit::clear does not emit editingFinished, so no
// validation follows.
void DisciplineFilterPanel::ColturaChange() {
  // The adversities are those of a crop: another crop forgets it.
  CodAvversitaDisc.clear();
  adversityText_.clear();
  edAvversitaDisc->clear();
}

// Runs when the user presses Enter in the box or leaves it. A blank box means no adversity, so the
// old code has to go too.
void DisciplineFilterPanel::AvversitaValidate() {
  if (IsBlank(edAvversitaDisc->text())) {
    CodAvversitaDisc.clear();
    adversityText_.clear();
    return;
  }
  // The name the search put there needs no new search.
  if (!CodAvversitaDisc.isEmpty() && edAvversitaDisc->text() == adversityText_) return;
  // Reached when the text has no code or differs from the chosen name: if "Afidi" was chosen and
  // the box now says "Afidi verdi", the code belongs to the old name.
  searchAdversity();
}

// Tries the typed name first and opens the dialog only when that gives no single match. On each
// way out the code and adversityText_ are either both taken from one choice or both left as
// cleared here.
void DisciplineFilterPanel::searchAdversity() {
  // The dialog takes the focus from the box, which validates it again.
  if (searching_) return;
  searching_ = true;
  // Clears the flag on every return and also when an exception leaves the method; a flag left set
  // would block all later searches.
  const auto done = qScopeGuard([this] { searching_ = false; });
  // The old choice is dropped before anything can fail or be cancelled, so no early exit leaves a
  // code that does not match the text.
  CodAvversitaDisc.clear();
  adversityText_.clear();
  // The adversities are those of a crop: without one there is nothing to
  // choose from, so the user is told at once and no empty dialog opens.
  if (!cropChosen()) {
    edAvversitaDisc->clear();
    return;
  }
  const QString crop = cbColtura_Disc->editValue();
  try {
    // A name that exactly one adversity of the crop (of the chosen kind of
    // intervention) has chooses it.
    if (const auto found =
            UniqueAdversity(edAvversitaDisc->text(),
                            AdversityOfCropByNameStatement(edAvversitaDisc->text(), crop,
                                                           cbTipoInt_Disc->editValue()),
                            dm_.ConnectionName())) {
      CodAvversitaDisc = found->first;
      adversityText_ = found->second;
      // The box takes the name as found, not as typed, so the comparison in AvversitaValidate
      // matches and leaving the box starts no second search.
      edAvversitaDisc->setText(adversityText_);
      return;
    }
  } catch (const std::exception &error) {
    // The typed text stays in the box without a code, so the next validation searches again.
    MsgErrore(ErrorText(error));
    return;
  }
  QString code, name;
  // Calling an empty std::function throws, so a missing dialog is treated like a cancelled one.
  if (adversityDialog_ &&
      adversityDialog_(edAvversitaDisc->text(), cbTipoInt_Disc->editValue(), crop, code, name)) {
    CodAvversitaDisc = code;
    adversityText_ = name;
    edAvversitaDisc->setText(name);
  } else {
    // Text without a code would look like an active filter although readState passes on no
    // adversity code.
    edAvversitaDisc->clear();
  }
}

void DisciplineFilterPanel::TutteRegClick(bool checked) {
  MemTable &regions = dm_.kRegioni;
  if (!regions.isOpen()) return;
  // Set before PostIfEditing, because posting a pending edit can also signal a changed record.
  tickingAll_ = true;
  const auto done = qScopeGuard([this] { tickingAll_ = false; });
  PostIfEditing(regions);
  // The loop moves the table's current record, so the position is kept and restored afterwards; a
  // negative value means there is none to return to.
  const int current = regions.currentRecord();
  for (int r = 0; r < regions.recordCount(); ++r) {
    regions.moveTo(r);
    regions.edit();
    regions.fieldByName(QStringLiteral("Sel"))->setValue(checked);
    regions.post();
  }
  if (current >= 0) regions.moveTo(current);
}

// Const for the panel, yet it may post a pending edit in the shared region table, so that a tick
// just made counts. Codes and names are appended in pairs: with records 0 and 2 ticked, index 1 of
// both lists belongs to record 2.
DisciplineFilterState DisciplineFilterPanel::readState() const {
  DisciplineFilterState s;
  bindings_.read(s);
  s.CodAvversitaDisc = CodAvversitaDisc;
  MemTable &regions = dm_.kRegioni;
  PostIfEditing(regions);
  if (regions.isOpen())
    for (int r = 0; r < regions.recordCount(); ++r) {
      if (!VarToBoolZ(regions.recordValue(r, QStringLiteral("Sel")))) continue;
      s.regionCodes << regions.recordValue(r, QStringLiteral("COD_REGIONE")).toString();
      s.regionNames << regions.recordValue(r, QStringLiteral("DECODIFICA")).toString();
    }
  return s;
}

// Looks the crop's code up in the crop table for its further fields. With a blank code, or one the
// table does not hold, those fields keep their defaults.
DisciplineCrop DisciplineFilterPanel::currentCrop() const {
  DisciplineCrop crop;
  crop.code = cbColtura_Disc->editValue();
  crop.text = cbColtura_Disc->displayText();
  if (IsBlank(crop.code)) return crop;
  const MemTable &crops = dm_.Lookup(QStringLiteral("qColtureDisc"));
  for (int r = 0; r < crops.recordCount(); ++r) {
    if (crops.recordValue(r, QStringLiteral("COD_COLT_DISC")).toString() != crop.code) continue;
    crop.diverse = VarToBoolZ(crops.recordValue(r, QStringLiteral("DIVERSA")));
    crop.plantProductCode = crops.recordValue(r, QStringLiteral("CODICE_PV")).toString();
    crop.plantProductId = crops.recordValue(r, QStringLiteral("ID_PV")).toInt();
    break;
  }
  return crop;
}

FilterRunOutcome DisciplineFilterPanel::runFilter(bool &saveQueryFlag) {
  bool waiting = false;
  // waiting is declared before the guard so that it still exists when the guard runs. HideWait is
  // called only if the callback showed the window, and also when applyFilter throws.
  const auto hide = qScopeGuard([&waiting] {
    if (waiting) HideWait();
  });
  const FilterRunOutcome outcome =
      data_.applyFilter(readState(), currentCrop(), saveQueryFlag, [&waiting] {
        ShowWait(QStringLiteral("Banca dati Disciplinari"),
                 QStringLiteral("Elaborazione dati in corso..."));
        waiting = true;
      });
  if (outcome == FilterRunOutcome::Refused) MsgErrore(NoRegionMessage());
  return outcome;
}

// The bound controls are reset first; ColturaChange then clears the adversity code, which
// bindings_ does not know. If rebuilding the regions fails, the rest has already been reset.
void DisciplineFilterPanel::resetFilter() {
  data_.resetFilter();
  bindings_.reset();
  ColturaChange();
  // The regions again with only the default region of the options ticked.
  try {
    dm_.BuildRegionLists();
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
  }
}
