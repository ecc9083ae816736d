/*
 * Runs a modal pick list over one in-memory table that the derived class registers with
 * setTabella. Prepare loads it once through Carica, fits the width, lets the variant adjust itself
 * and applies the initial search. Typing restarts a short timer whose end filters the rows; the
 * arrow keys, the navigator actions and the find box move the current row through moveToGridRow.
 * All ways of closing go through done, which lifts the filter before the caller reads the current
 * record.
 */
#include "dialogs/widgets/TfrmRicerca.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "Common/widgets/GridRoutines.h"
#include "dialogs/LookupSearch.h"
#include "windows/MessageSeam.h"

namespace {

// With a default action the button takes its text, tooltip and enabled state from the action, so
// switching the action on or off is enough for the navigator.
QToolButton *navigatorButton(QAction *action, QWidget *parent) {
  auto *b = new QToolButton(parent);
  b->setDefaultAction(action);
  return b;
}

}  // namespace

TfrmRicerca::TfrmRicerca(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmRicerca"));
  setWindowTitle(QStringLiteral("Ricerca"));
  setModal(true);
  resize(300, 420);

  auto *layout = new QVBoxLayout(this);
  auto *searchRow = new QHBoxLayout;
  auto *label = new QLabel(QStringLiteral("Ricerca"), this);
  edRicerca = new QLineEdit(this);
  edRicerca->setObjectName(QStringLiteral("edRicerca"));
  edRicerca->setToolTip(QStringLiteral("La ricerca verrà effettuata su tutti i campi testo"));
  // Lets eventFilter see the arrow keys before the edit box does.
  edRicerca->installEventFilter(this);
  label->setBuddy(edRicerca);
  searchRow->addWidget(label);
  searchRow->addWidget(edRicerca, 1);
  layout->addLayout(searchRow);
  optionsRow_ = new QHBoxLayout;
  layout->addLayout(optionsRow_);

  pnTrova = new QWidget(this);
  pnTrova->setObjectName(QStringLiteral("pnTrova"));
  auto *findRow = new QHBoxLayout(pnTrova);
  findRow->setContentsMargins(0, 0, 0, 0);
  cbTrovaColonna = new QComboBox(pnTrova);
  cbTrovaColonna->setObjectName(QStringLiteral("cbTrovaColonna"));
  edTrova = new QLineEdit(pnTrova);
  edTrova->setObjectName(QStringLiteral("edTrova"));
  btnTrovaSuccessivo = new QPushButton(QStringLiteral("Trova successivo"), pnTrova);
  btnTrovaSuccessivo->setObjectName(QStringLiteral("btnTrovaSuccessivo"));
  // Keeps the default role with OK when this button has the focus.
  btnTrovaSuccessivo->setAutoDefault(false);
  findRow->addWidget(cbTrovaColonna);
  findRow->addWidget(edTrova, 1);
  findRow->addWidget(btnTrovaSuccessivo);
  pnTrova->hide();
  layout->addWidget(pnTrova);
  connect(btnTrovaSuccessivo, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(edTrova, &QLineEdit::returnPressed, this, [this] { FindNext(); });

  dbGrid = new DataGrid(this);
  dbGrid->setObjectName(QStringLiteral("dbGrid"));
  dbGrid->setHeaderMenuEnabled(false);
  layout->addWidget(dbGrid, 1);

  auto *bottom = new QHBoxLayout;
  actFirst = new QAction(QStringLiteral("|<"), this);
  actFirst->setObjectName(QStringLiteral("actFirst"));
  actFirst->setToolTip(QStringLiteral("Primo"));
  actPrior = new QAction(QStringLiteral("<"), this);
  actPrior->setObjectName(QStringLiteral("actPrior"));
  actPrior->setToolTip(QStringLiteral("Precedente"));
  actNext = new QAction(QStringLiteral(">"), this);
  actNext->setObjectName(QStringLiteral("actNext"));
  actNext->setToolTip(QStringLiteral("Successivo"));
  actLast = new QAction(QStringLiteral(">|"), this);
  actLast->setObjectName(QStringLiteral("actLast"));
  actLast->setToolTip(QStringLiteral("Ultimo"));
  for (QAction *a : {actFirst, actPrior, actNext, actLast})
    bottom->addWidget(navigatorButton(a, this));
  bottom->addStretch(1);
  btnOk = new QPushButton(QStringLiteral("OK"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
  btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
  btnAnnulla->setAutoDefault(false);
  bottom->addWidget(btnOk);
  bottom->addWidget(btnAnnulla);
  layout->addLayout(bottom);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);

  connect(actFirst, &QAction::triggered, this, [this] { moveToGridRow(0); });
  connect(actPrior, &QAction::triggered, this,
          [this] { moveToGridRow(dbGrid->currentDataRow() - 1); });
  connect(actNext, &QAction::triggered, this,
          [this] { moveToGridRow(dbGrid->currentDataRow() + 1); });
  connect(actLast, &QAction::triggered, this,
          [this] { moveToGridRow(dbGrid->data().rowCount() - 1); });
  connect(dbGrid, &DataGrid::currentRecordChanged, this, &TfrmRicerca::updateNavigator);
  connect(&dbGrid->data(), &GridData::rebuilt, this, &TfrmRicerca::updateNavigator);
  // Activating a row in the grid has the same effect as pressing OK on it.
  connect(dbGrid, &DataGrid::recordActivated, this, &QDialog::accept);

  TimerRicerca = new QTimer(this);
  TimerRicerca->setObjectName(QStringLiteral("TimerRicerca"));
  // Each change starts the 200 ms anew: keystrokes at 0, 150 and 300 ms lead to one search at 500
  // ms, not three.
  TimerRicerca->setSingleShot(true);
  TimerRicerca->setInterval(200);
  connect(edRicerca, &QLineEdit::textChanged, TimerRicerca, qOverload<>(&QTimer::start));
  connect(TimerRicerca, &QTimer::timeout, this, &TfrmRicerca::ApplySearch);

  actRicerca = new QAction(QStringLiteral("Ricerca"), this);
  actRicerca->setObjectName(QStringLiteral("actRicerca"));
  actRicerca->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  addAction(actRicerca);
  connect(actRicerca, &QAction::triggered, this, &TfrmRicerca::showFindBox);
}

TfrmRicerca::~TfrmRicerca() = default;

// Keeps a plain pointer and takes no ownership. The variants here pass a member of their own, so
// they set the grid's table to null in their destructors, before that member goes.
void TfrmRicerca::setTabella(MemTable *table) {
  tabella_ = table;
  dbGrid->setTable(table);
}

void TfrmRicerca::Prepare() {
  if (prepared_) return;
  // Set before Carica, so a load that throws is not repeated by showEvent. The steps below build
  // on each other: the width rule and AfterPrepare need the loaded table, and the initial search
  // comes last.
  prepared_ = true;
  Carica();
  applyWidthRule();
  AfterPrepare();
  if (!IsBlank(InitialSearch)) {
    // Changing the text starts the timer; ApplySearch stops it again and filters at once, so the
    // rows are not filtered a second time 200 ms later.
    edRicerca->setText(InitialSearch.trimmed());
    ApplySearch();
  }
  updateNavigator();
}

void TfrmRicerca::applyWidthRule() {
  const int total = GridVisibleWidth(*dbGrid);
  // The two branches meet at the limit: 240 gives 240 + 60 = 300, the same as the minimum, and 500
  // gives 560. The extra 60 leaves room beside the columns.
  int width = total >= 240 ? total + 60 : 300;
  // A grid with many columns can ask for more than the screen offers; the width then stops at the
  // free area and the height is left as it is.
  if (const QScreen *screen = this->screen())
    width = std::min(width, screen->availableGeometry().width());
  resize(width, height());
}

void TfrmRicerca::showEvent(QShowEvent *event) {
  if (!prepared_) {
    try {
      Prepare();
    } catch (const VekError &e) {
      MsgErrore(e.message());
      // Queued, because the dialog is still being shown at this point; it closes as soon as the
      // event loop runs.
      QTimer::singleShot(0, this, &QDialog::reject);
    }
  }
  QDialog::showEvent(event);
  edRicerca->setFocus();
}

void TfrmRicerca::ApplySearch() {
  // Needed when the call does not come from the timer, as in Prepare; otherwise a pending timeout
  // would repeat the search.
  TimerRicerca->stop();
  // After a failed load there may be no open table to filter.
  if (!tabella_ || !tabella_->isOpen()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Holds back repainting while the filter changes the rows.
  dbGrid->setUpdatesEnabled(false);
  ApplyRecordSearch(*tabella_, edRicerca->text());
  dbGrid->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  // The first remaining row becomes current, so OK right after typing takes the first match.
  moveToGridRow(0);
}

// Does no range check of its own: Prior on row 0 asks for -1, as does Last on an empty grid, and
// moveToDataRow has to deal with it. The navigator is refreshed even if the row stays the same.
void TfrmRicerca::moveToGridRow(int row) {
  dbGrid->moveToDataRow(row);
  updateNavigator();
}

void TfrmRicerca::updateNavigator() {
  dbGrid->enableNavigator(actFirst, actPrior, actNext, actLast);
}

void TfrmRicerca::showFindBox() {
  // Refilled on each call, so columns shown or hidden since the last time are respected; the
  // choice goes back to the first column.
  cbTrovaColonna->clear();
  const GridData &data = dbGrid->data();
  const GridColumns &columns = data.columns();
  for (int p = 0; p < columns.count(); ++p) {
    // p is the position on screen, while captions and visibility go by logical index. Walking by
    // position lists the columns in the order the user sees, and the name stored with each item is
    // what FindNext looks up.
    const int logical = columns.logicalAt(p);
    if (data.isShown(logical))
      cbTrovaColonna->addItem(data.caption(logical), columns.at(logical).name);
  }
  pnTrova->show();
  edTrova->setFocus();
  edTrova->selectAll();
}

bool TfrmRicerca::FindNext() {
  const GridData &data = dbGrid->data();
  const int logical = data.columns().indexOf(cbTrovaColonna->currentData().toString());
  // The search is given the grid row of the current record, so repeated calls step from match to
  // match. Without a hit the current row stays where it is.
  const int row =
      data.findNext(logical, edTrova->text(), data.rowOfRecord(dbGrid->currentRecord()));
  if (row < 0) return false;
  moveToGridRow(row);
  return true;
}

bool TfrmRicerca::eventFilter(QObject *watched, QEvent *event) {
  if (watched == edRicerca && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
      // Up and Down hand the focus to the grid and move one row on the way: from row 4, Down goes
      // to row 5. Later arrow keys then go to the grid itself. Returning true keeps the edit box
      // from handling the key as well; other keys pass through.
      const int row = dbGrid->data().rowOfRecord(dbGrid->currentRecord());
      dbGrid->view()->setFocus();
      moveToGridRow(key == Qt::Key_Down ? row + 1 : row - 1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// QDialog sends accept, reject and Escape through here, so the clean-up covers OK and cancel
// alike. The timer is stopped first, otherwise a late timeout could filter the table again, and
// the filter goes before the base call ends exec, so the caller finds the full table.
void TfrmRicerca::done(int result) {
  TimerRicerca->stop();
  if (tabella_) RemoveRecordSearch(*tabella_);
  QDialog::done(result);
}
