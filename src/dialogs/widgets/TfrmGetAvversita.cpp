/*
 * Lets the user pick an adversity from a searchable grid, for the archive or for the regional
 * rules. The dialog owns an AvversitaLookup that holds both the parameters and the result; the two
 * Select functions fill it, prepare and run the dialog, then copy code and name from the current
 * row. Within the dialog, Carica reloads the lookup and brings the check box, the type column and
 * the EPPO button into line with what it decided.
 */
#include "dialogs/widgets/TfrmGetAvversita.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QToolButton>

#include "Common/VEKUtils.h"
#include "Common/widgets/DataGrid.h"
#include "dialogs/widgets/TfrmModale.h"
#include "windows/OpenWithShell.h"

TfrmGetAvversita::TfrmGetAvversita(QWidget *parent, const QString &connectionName)
    : TfrmRicerca(parent), Lookup(connectionName) {
  setObjectName(QStringLiteral("TfrmGetAvversita"));
  setWindowTitle(QStringLiteral("Avversità"));
  setTabella(&Lookup.qTabella);
  cbTutte = new QCheckBox(QStringLiteral("Mostra tutte le Avversità"), this);
  cbTutte->setObjectName(QStringLiteral("cbTutte"));
  // Hidden until Carica knows whether there is a restriction to lift.
  cbTutte->hide();
  actEppo = new QAction(QStringLiteral("EPPO Global DB"), this);
  actEppo->setObjectName(QStringLiteral("actEppo"));
  auto *eppo = new QToolButton(this);
  eppo->setObjectName(QStringLiteral("btnEppo"));
  eppo->setDefaultAction(actEppo);
  optionsRow()->addWidget(cbTutte);
  optionsRow()->addStretch(1);
  optionsRow()->addWidget(eppo);

  dbGrid->addColumn({.name = "dbGridCOD_AVVERSITA",
                     .fieldName = "COD_AVVERSITA",
                     .caption = "Codice",
                     .visible = false});
  dbGrid->addColumn(
      {.name = "dbGridNOME_ITA", .fieldName = "NOME_ITA", .caption = "Avversità", .width = 260});
  dbGrid->addColumn(
      {.name = "dbGridDECO_TIPO", .fieldName = "DECO_TIPO", .caption = "Tipo", .width = 160});
  // Never shown, but EppoAddress reads this field from the current row.
  dbGrid->addColumn({.name = "dbGridEPPO", .fieldName = "EPPO", .visible = false});

  // The clicked signal comes from the user only, not from setChecked, so Carica can set the box
  // without starting another load.
  connect(cbTutte, &QCheckBox::clicked, this, [this](bool checked) {
    Lookup.showAll = checked;
    Carica();
  });
  // The address is worked out at the click, for the row then current.
  connect(actEppo, &QAction::triggered, this, [this] {
    const QString address = Lookup.EppoAddress();
    if (!address.isEmpty()) OpenWithShell(address);
  });
  connect(dbGrid, &DataGrid::currentRecordChanged, this, &TfrmGetAvversita::updateEppo);
  connect(&dbGrid->data(), &GridData::rebuilt, this, &TfrmGetAvversita::updateEppo);
}

// The lookup goes before the child widgets do, so the grid has to let go of its table here.
TfrmGetAvversita::~TfrmGetAvversita() {
  dbGrid->setTable(nullptr);
}

void TfrmGetAvversita::Carica() {
  const bool archive = Lookup.mode != AvversitaLookup::Discipline;
  // Must be set before the load, which may take it back. With plantProductId 12 the box is
  // offered; if that product has no adversities, the load clears the offer and sets showAll, and
  // the lines below hide the box and tick it.
  Lookup.showAllOffered = archive && Lookup.plantProductId > 0;
  Lookup.Carica();
  cbTutte->setVisible(Lookup.showAllOffered);
  cbTutte->setChecked(Lookup.showAll);
  // The type column and the EPPO button belong to the archive list only.
  dbGrid->data().setColumnVisible(QStringLiteral("dbGridDECO_TIPO"), archive);
  actEppo->setVisible(archive);
  updateEppo();
}

void TfrmGetAvversita::AfterPrepare() {
  updateEppo();
}

// Follows the current row: the button is enabled only where the row gives an address.
void TfrmGetAvversita::updateEppo() {
  actEppo->setEnabled(!Lookup.EppoAddress().isEmpty());
}

// Returns false, with both output texts untouched, when the dialog is not accepted or no row is
// current. With plantProductId 0 the whole archive is listed and the check box stays hidden.
bool SelectAvversita(const QString &search, int plantProductId, QString &codAvversita,
                     QString &nomeIta, QWidget *owner) {
  TfrmGetAvversita dialog(owner ? owner : TfrmModale::DefaultOwner());
  dialog.Lookup.mode = AvversitaLookup::Archive;
  // The typed name narrows the list in the Ricerca box, where the user sees
  // it and can change it, rather than in the statement.
  dialog.InitialSearch = search;
  dialog.Lookup.plantProductId = plantProductId;
  // Mode, search text and plant product are set before this call, so that the preparation works
  // with them.
  dialog.Prepare();
  if (dialog.exec() != QDialog::Accepted) return false;
  const MemTable &t = dialog.Lookup.qTabella;
  // Accepting an empty list leaves no current row to read.
  if (t.currentRecord() < 0) return false;
  codAvversita = t.fieldByName(QStringLiteral("COD_AVVERSITA"))->asString();
  nomeIta = t.fieldByName(QStringLiteral("NOME_ITA"))->asString();
  return true;
}

// The same course for the regional rules, with crop and treatment type in place of the plant
// product; here too a false result leaves the output texts as they were.
bool SelectAvversitaDisc(const QString &search, const QString &treatmentType,
                         const QString &cropCode, QString &codAvversita, QString &nomeIta,
                         QWidget *owner) {
  TfrmGetAvversita dialog(owner ? owner : TfrmModale::DefaultOwner());
  dialog.Lookup.mode = AvversitaLookup::Discipline;
  // As in SelectAvversita, the text goes to the search box and Lookup.search stays empty, so the
  // statement itself is not narrowed by name.
  dialog.InitialSearch = search;
  dialog.Lookup.cropCode = cropCode;
  dialog.Lookup.treatmentType = treatmentType;
  dialog.Prepare();
  if (dialog.exec() != QDialog::Accepted) return false;
  const MemTable &t = dialog.Lookup.qTabella;
  if (t.currentRecord() < 0) return false;
  codAvversita = t.fieldByName(QStringLiteral("COD_AVVERSITA"))->asString();
  nomeIta = t.fieldByName(QStringLiteral("NOME_ITA"))->asString();
  return true;
}
