/*
 * Lets the user pick one fertiliser type from a list and hands back its id and description.
 * SelectFertTipo puts the two restrictions into Lookup, loads through Prepare, runs the dialog and
 * reads the current record of the table, which stays alive as long as the dialog object.
 */
#include "dialogs/widgets/TfrmGetFertTipo.h"

#include "Common/widgets/DataGrid.h"
#include "dialogs/widgets/TfrmModale.h"
#include "windows/widgets/ArchiveIcons.h"

TfrmGetFertTipo::TfrmGetFertTipo(QWidget *parent, const QString &connectionName)
    : TfrmRicerca(parent), Lookup(connectionName) {
  setObjectName(QStringLiteral("TfrmGetFertTipo"));
  setWindowTitle(Lookup.caption);
  setTabella(&Lookup.qTabella);
  dbGrid->addColumn({.name = "dbGridID_FERT_TIPO", .fieldName = "ID_FERT_TIPO", .visible = false});
  dbGrid->addColumn({.name = "dbGridDESCRIZIONE",
                     .fieldName = "DESCRIZIONE",
                     .caption = "Descrizione",
                     .width = 320});
  dbGrid->addColumn({.name = "dbGridBIO",
                     .fieldName = "BIO",
                     .caption = "Bio",
                     .width = 40,
                     .kind = GridDisplayKind::Image});
  dbGrid->setImages({QIcon(ArchiveIcons::Organic())});
}

TfrmGetFertTipo::~TfrmGetFertTipo() {
  dbGrid->setTable(nullptr);
}

void TfrmGetFertTipo::Carica() {
  Lookup.Carica();
  // The title is taken from Lookup again, so a caption set during the load shows.
  setWindowTitle(Lookup.caption);
}

bool SelectFertTipo(int classificationId, int treeKind, int &idFertTipo, QString &descrizione,
                    QWidget *owner) {
  TfrmGetFertTipo dialog(owner ? owner : TfrmModale::DefaultOwner());
  // Both inputs must be set before Prepare, which runs the load only once.
  dialog.Lookup.classificationId = classificationId;
  dialog.Lookup.treeKind = treeKind;
  dialog.Prepare();
  if (dialog.exec() != QDialog::Accepted) return false;
  const MemTable &t = dialog.Lookup.qTabella;
  // OK without a current record counts as no choice: false, with both outputs untouched.
  if (t.currentRecord() < 0) return false;
  idFertTipo = t.fieldByName(QStringLiteral("ID_FERT_TIPO"))->asInteger();
  descrizione = t.fieldByName(QStringLiteral("DESCRIZIONE"))->asString();
  return true;
}
