/*
 * Lets the user tick codes to include and to exclude, and narrows the list while typing. The
 * inputs Kind, Include, Exclude and Statement are set first; Prepare then loads the rows into Sel
 * and ticks the codes of both lists. After OK, ReadLists turns the ticks back into the two
 * strings. SelectCodiciMulti runs this whole sequence, while a dialog shown directly prepares
 * itself in showEvent.
 */
#include "dialogs/widgets/TfrmGetSelMulti.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "dialogs/LookupSearch.h"
#include "dialogs/LookupStatements.h"
#include "windows/MessageSeam.h"

TfrmGetSelMulti::TfrmGetSelMulti(QWidget *owner, const QString &connectionName)
    : TModFrmSelCodici(owner, connectionName) {
  setObjectName(QStringLiteral("TfrmGetSelMulti"));
  setWindowTitle(QStringLiteral("Selezione multipla"));
  auto *row = new QHBoxLayout;
  auto *label = new QLabel(QStringLiteral("Ricerca"), this);
  edRicerca = new QLineEdit(this);
  edRicerca->setObjectName(QStringLiteral("edRicerca"));
  label->setBuddy(edRicerca);
  row->addWidget(label);
  row->addWidget(edRicerca, 1);
  // Index 0 puts the search row above whatever the base class has already placed in the body.
  body()->insertLayout(0, row);
  // This column and the next two stay hidden unless Prepare finds that the list holds mechanisms
  // of action.
  dbGrid->addColumn({.name = "dbGridDECO2",
                     .fieldName = "DECO2",
                     .caption = "Gruppo MoA",
                     .visible = false,
                     .width = 160});
  dbGrid->addColumn({.name = "dbGridDECO3",
                     .fieldName = "DECO3",
                     .caption = "Rischio Resistenza",
                     .visible = false,
                     .width = 120});
  dbGrid->addColumn({.name = "dbGridDECO4",
                     .fieldName = "DECO4",
                     .caption = "Class. MoA",
                     .visible = false,
                     .width = 80});
  // The search filters at once, without delay.
  connect(edRicerca, &QLineEdit::textChanged, this,
          [this](const QString &text) { ApplyRecordSearch(Sel.tmpSel, text); });
}

void TfrmGetSelMulti::Prepare() {
  if (prepared_) return;
  // Set before the load, so that a load that throws is not run a second time when the dialog is
  // shown.
  prepared_ = true;
  dbGrid->setUpdatesEnabled(false);
  // The setup gives the title, the statement to run and whether the extra columns are wanted; a
  // non-blank Statement takes the place of the one belonging to Kind.
  const SelMultiSetup setup = SelMultiStatement(Kind, Statement);
  setWindowTitle(setup.caption);
  GridData &data = dbGrid->data();
  if (setup.mechanismsOfAction) {
    data.setColumnWidth(QStringLiteral("dbGridCODICE"), 60);
    data.setColumnCaption(QStringLiteral("dbGridDECODIFICA"),
                          QStringLiteral("Meccanismo d'azione"));
    data.setColumnWidth(QStringLiteral("dbGridDECODIFICA"), 220);
    for (const char *name : {"dbGridDECO2", "dbGridDECO3", "dbGridDECO4"})
      data.setColumnVisible(QString::fromLatin1(name), true);
    resize(860, height());
  }
  // The rows must be there before the two calls below, which tick codes among them.
  Sel.Load(setup.statement, setup.mechanismsOfAction);
  Sel.Tick(Include, QStringLiteral("INCLUDI"));
  Sel.Tick(Exclude, QStringLiteral("ESCLUDI"));
  Sel.tmpSel.first();
  dbGrid->setUpdatesEnabled(true);
}

void TfrmGetSelMulti::ReadLists() {
  Sel.ReadLists(Include, Exclude);
}

void TfrmGetSelMulti::showEvent(QShowEvent *event) {
  if (!prepared_) {
    try {
      Prepare();
    } catch (const VekError &e) {
      MsgErrore(e.message());
      // The dialog is still in the middle of being shown, so the reject waits for the event loop
      // instead of closing it from inside its own show event.
      QTimer::singleShot(0, this, &QDialog::reject);
    }
  }
  TModFrmSelCodici::showEvent(event);
  edRicerca->setFocus();
}

bool SelectCodiciMulti(int kind, QString &include, QString &exclude, const QString &statement,
                       QWidget *owner) {
  TfrmGetSelMulti dialog(owner);
  dialog.Kind = kind;
  dialog.Include = include;
  dialog.Exclude = exclude;
  dialog.Statement = statement;
  // Called ahead of exec so that a database error leaves this function as an exception; in
  // showEvent it would end in a message box.
  dialog.Prepare();
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) {
    // Must run before the table is closed below. The caller's strings are written in this branch
    // only, so cancel leaves them alone.
    dialog.ReadLists();
    include = dialog.Include;
    exclude = dialog.Exclude;
  }
  dialog.Sel.tmpSel.close();
  return ok;
}
