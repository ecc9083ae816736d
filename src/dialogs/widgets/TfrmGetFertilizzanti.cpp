/*
 * Lets the user pick one fertiliser by code, trade name or registration number.
 * SelectFertilizzante passes the typed text on as the initial search, loads through Prepare, runs
 * the dialog and reads id and name from the current record.
 */
#include "dialogs/widgets/TfrmGetFertilizzanti.h"

#include <QLineEdit>

#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "dialogs/widgets/TfrmModale.h"

TfrmGetFertilizzanti::TfrmGetFertilizzanti(QWidget *parent, const QString &connectionName)
    : TfrmRicerca(parent), Lookup(connectionName) {
  setObjectName(QStringLiteral("TfrmGetFertilizzanti"));
  setWindowTitle(QStringLiteral("Fertilizzanti"));
  setTabella(&Lookup.qTabella);
  dbGrid->addColumn({.name = "dbGridID_FERT_PROD",
                     .fieldName = "ID_FERT_PROD",
                     .caption = "Codice",
                     .width = 70});
  dbGrid->addColumn({.name = "dbGridNOME_COMM",
                     .fieldName = "NOME_COMM",
                     .caption = "Nome Commerciale",
                     .width = 320});
  dbGrid->addColumn(
      {.name = "dbGridNUM_REG", .fieldName = "NUM_REG", .caption = "Num. Reg.", .width = 100});
}

TfrmGetFertilizzanti::~TfrmGetFertilizzanti() {
  dbGrid->setTable(nullptr);
}

void TfrmGetFertilizzanti::Carica() {
  Lookup.Carica();
}

bool SelectFertilizzante(const QString &search, int &idFertProd, QString &nomeComm,
                         QWidget *owner) {
  TfrmGetFertilizzanti dialog(owner ? owner : TfrmModale::DefaultOwner());
  // Must precede Prepare, which applies the text once, right after the load; a blank text leaves
  // the whole list.
  dialog.InitialSearch = search;
  dialog.Prepare();
  if (dialog.exec() != QDialog::Accepted) return false;
  const MemTable &t = dialog.Lookup.qTabella;
  // The dialog can be confirmed with no current record; the outputs then keep the caller's values,
  // as on cancel.
  if (t.currentRecord() < 0) return false;
  idFertProd = t.fieldByName(QStringLiteral("ID_FERT_PROD"))->asInteger();
  nomeComm = t.fieldByName(QStringLiteral("NOME_COMM"))->asString();
  return true;
}
