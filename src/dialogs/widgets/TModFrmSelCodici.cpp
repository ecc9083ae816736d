/*
 * Puts a grid and a row of navigator buttons over the table held in Sel. The grid edits the ticks
 * directly in that table, and the buttons move the grid's row or post and cancel the table's edit.
 * Signals from both grid and table lead to updateNavigator, which keeps the buttons in step. The
 * dialog does not load any codes itself: that is done through Sel, which also gives the result
 * after closing.
 */
#include "dialogs/widgets/TModFrmSelCodici.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "windows/MessageSeam.h"

TModFrmSelCodici::TModFrmSelCodici(QWidget *owner, const QString &connectionName)
    : TfrmModale(owner), Sel(connectionName) {
  setObjectName(QStringLiteral("TModFrmSelCodici"));
  setWindowTitle(QStringLiteral("Selezione Codici"));
  resize(520, 480);
  dbGrid = new DataGrid(this);
  dbGrid->setObjectName(QStringLiteral("dbGrid"));
  dbGrid->setHeaderMenuEnabled(false);
  dbGrid->setTable(&Sel.tmpSel);
  dbGrid->addColumn({.name = "dbGridCODICE", .fieldName = "CODICE", .width = 90});
  dbGrid->addColumn({.name = "dbGridDECODIFICA", .fieldName = "DECODIFICA", .width = 260});
  // The two tick columns are opened for editing explicitly; code and description are there to be
  // read.
  dbGrid->addColumn({.name = "dbGridINCLUDI",
                     .fieldName = "INCLUDI",
                     .width = 60,
                     .kind = GridDisplayKind::CheckMark,
                     .readOnly = false});
  dbGrid->addColumn({.name = "dbGridESCLUDI",
                     .fieldName = "ESCLUDI",
                     .width = 60,
                     .kind = GridDisplayKind::CheckMark,
                     .readOnly = false});
  body()->addWidget(dbGrid, 1);
  connect(dbGrid, &DataGrid::errorOccurred, this, [](const QString &m) { MsgErrore(m); });

  auto *navigator = new QHBoxLayout;
  // Creates the action into the member passed by reference and places its button in the row. The
  // button takes text, tip and enabled state from the action, so updateNavigator needs to handle
  // actions only.
  auto action = [&](QAction *&a, const char *name, const QString &text, const QString &tip) {
    a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(tip);
    auto *b = new QToolButton(this);
    b->setDefaultAction(a);
    navigator->addWidget(b);
  };
  action(actFirst, "actFirst", QStringLiteral("|<"), QStringLiteral("Primo"));
  action(actPrior, "actPrior", QStringLiteral("<"), QStringLiteral("Precedente"));
  action(actNext, "actNext", QStringLiteral(">"), QStringLiteral("Successivo"));
  action(actLast, "actLast", QStringLiteral(">|"), QStringLiteral("Ultimo"));
  action(actPost, "actPost", QStringLiteral("✓"), QStringLiteral("Conferma modifica"));
  action(actCancel, "actCancel", QStringLiteral("✗"), QStringLiteral("Annulla modifica"));
  navigator->addStretch(1);
  body()->addLayout(navigator);

  const GridData &data = dbGrid->data();
  connect(actFirst, &QAction::triggered, this, [this] { moveToGridRow(0); });
  connect(actPrior, &QAction::triggered, this,
          [this] { moveToGridRow(dbGrid->currentDataRow() - 1); });
  connect(actNext, &QAction::triggered, this,
          [this] { moveToGridRow(dbGrid->currentDataRow() + 1); });
  // data refers to the object inside the grid, not to a local copy, so the capture stays valid
  // after the constructor. The row count is read at the click, hence the last row of the list as
  // it then is.
  connect(actLast, &QAction::triggered, this,
          [this, &data] { moveToGridRow(data.rowCount() - 1); });
  connect(actPost, &QAction::triggered, this, [this] { PostIfEditing(Sel.tmpSel); });
  connect(actCancel, &QAction::triggered, this, [this] {
    if (Sel.tmpSel.isEditing()) Sel.tmpSel.cancel();
  });
  // Three things can change what the buttons allow: another current row, a rebuilt grid, and the
  // table entering or leaving edit state.
  connect(dbGrid, &DataGrid::currentRecordChanged, this, &TModFrmSelCodici::updateNavigator);
  connect(&dbGrid->data(), &GridData::rebuilt, this, &TModFrmSelCodici::updateNavigator);
  connect(&Sel.tmpSel, &MemTable::stateChanged, this, &TModFrmSelCodici::updateNavigator);
}

TModFrmSelCodici::~TModFrmSelCodici() {
  // Sel is a member and is destroyed before the base class deletes the child widgets, so without
  // this the grid would for a moment point to a table already gone.
  dbGrid->setTable(nullptr);
}

// Refreshes the buttons itself as well, so they are right even when the move does not change the
// current row.
void TModFrmSelCodici::moveToGridRow(int row) {
  dbGrid->moveToDataRow(row);
  updateNavigator();
}

void TModFrmSelCodici::updateNavigator() {
  dbGrid->enableNavigator(actFirst, actPrior, actNext, actLast);
  actPost->setEnabled(Sel.tmpSel.isEditing());
  actCancel->setEnabled(Sel.tmpSel.isEditing());
}

// Accepting and rejecting a dialog both pass through here, so a tick still in edit is posted in
// either case; only the result tells them apart.
void TModFrmSelCodici::done(int result) {
  // The table is open only once something has been loaded; a dialog closed before that has nothing
  // to post.
  if (Sel.tmpSel.isOpen()) {
    PostIfEditing(Sel.tmpSel);
    Sel.tmpSel.clearFilter();
  }
  TfrmModale::done(result);
}
