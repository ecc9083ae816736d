#include "assistant/widgets/RegisterDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Common/NumberText.h"
#include "Common/VekError.h"
#include "assistant/RegisterForms.h"
#include "data/TDM.h"
#include "dialogs/widgets/TfrmModale.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/CodeCombo.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/LookupCombo.h"

namespace {

QDialogButtonBox *okCancel(QDialog *dialog) {
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

}  // namespace

FarmDialog::FarmDialog(const Farm &farm, QWidget *parent) : QDialog(parent), farm_(farm) {
  setObjectName(QStringLiteral("frmAzienda"));
  setWindowTitle(farm.row.id ? QStringLiteral("Modifica azienda")
                             : QStringLiteral("Nuova azienda"));
  edNome = NamedLineEdit(QStringLiteral("edNome"));
  edCuaa = NamedLineEdit(QStringLiteral("edCuaa"));
  edIndirizzo = NamedLineEdit(QStringLiteral("edIndirizzo"));
  edNote = Named<QPlainTextEdit>(QStringLiteral("edNote"));
  edNote->setFixedHeight(60);
  edNome->setText(farm.name);
  edCuaa->setText(farm.taxCode);
  edIndirizzo->setText(farm.address);
  edNote->setPlainText(farm.notes);
  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Nome"), edNome);
  form->addRow(QStringLiteral("CUAA"), edCuaa);
  form->addRow(QStringLiteral("Indirizzo"), edIndirizzo);
  form->addRow(QStringLiteral("Note"), edNote);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(okCancel(this));
  resize(420, height());
}

Farm FarmDialog::farm() const {
  Farm f = farm_;
  f.name = edNome->text().trimmed();
  if (f.name.isEmpty()) throw VekError(QStringLiteral("Indicare il nome dell'azienda."));
  f.taxCode = edCuaa->text().trimmed();
  f.address = edIndirizzo->text().trimmed();
  f.notes = edNote->toPlainText();
  return f;
}

void FarmDialog::accept() {
  try {
    farm();
    QDialog::accept();
  } catch (const VekError &error) {
    MsgAttenzione(error.message());
  }
}

ParcelDialog::ParcelDialog(TDM &dm, const Parcel &parcel, QWidget *parent)
    : QDialog(parent), dm_(dm), parcel_(parcel) {
  setObjectName(QStringLiteral("frmParticella"));
  setWindowTitle(parcel.row.id ? QStringLiteral("Modifica particella")
                               : QStringLiteral("Nuova particella"));
  edNome = NamedLineEdit(QStringLiteral("edNome"));
  edIdentificativo = NamedLineEdit(QStringLiteral("edIdentificativo"));
  edSuperficie = NamedLineEdit(QStringLiteral("edSuperficie"));
  edSuperficie->setAlignment(Qt::AlignRight);
  cxRegione = new LookupCombo(QStringLiteral("cxRegione"));
  cxRegione->setListSource(&dm.kRegioniAtt, QStringLiteral("COD_REGIONE"),
                           QStringLiteral("DECODIFICA"));
  cbTipoAgr = Named<QComboBox>(QStringLiteral("cbTipoAgr"));
  FillCodeCombo(cbTipoAgr,
                {QStringLiteral("C, Integrata obbligatoria"), QStringLiteral("B, Biologica"),
                 QStringLiteral("I, Integrata volontaria/SQNPI")});
  cxColtura = new LookupCombo(QStringLiteral("cxColtura"));
  cxColtura->setListSource(&dm.Lookup(QStringLiteral("qProdVegAss")), QStringLiteral("ID_PV"),
                           QStringLiteral("NOME_COLTURA"));
  edVarieta = NamedLineEdit(QStringLiteral("edVarieta"));
  edRaccolta = NamedLineEdit(QStringLiteral("edRaccolta"));
  edRaccolta->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));

  edNome->setText(parcel.name);
  edIdentificativo->setText(parcel.parcelIdentifier);
  // Without thousands dots: the box reads its own text back ("1.500" would
  // read two ways).
  if (parcel.areaHa > 0) edSuperficie->setText(GeneralNumberText(parcel.areaHa));
  cxRegione->setEditValue(parcel.regionCode);
  cbTipoAgr->setCurrentIndex(std::max(0, cbTipoAgr->findData(parcel.farmingType)));
  if (parcel.cropId > 0) cxColtura->setEditValue(QString::number(parcel.cropId));
  edVarieta->setText(parcel.variety);
  if (parcel.plannedHarvest.isValid())
    edRaccolta->setText(parcel.plannedHarvest.toString(QStringLiteral("dd/MM/yyyy")));

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("Nome"), edNome);
  form->addRow(QStringLiteral("Identificativo catastale"), edIdentificativo);
  form->addRow(QStringLiteral("Superficie (ha)"), edSuperficie);
  form->addRow(QStringLiteral("Regione"), cxRegione);
  form->addRow(QStringLiteral("Agricoltura"), cbTipoAgr);
  form->addRow(QStringLiteral("Coltura"), cxColtura);
  form->addRow(QStringLiteral("Varietà"), edVarieta);
  form->addRow(QStringLiteral("Data di raccolta prevista"), edRaccolta);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(okCancel(this));
  resize(440, height());
}

Parcel ParcelDialog::parcel() const {
  Parcel p = parcel_;
  p.name = edNome->text().trimmed();
  if (p.name.isEmpty()) throw VekError(QStringLiteral("Indicare il nome della particella."));
  p.parcelIdentifier = edIdentificativo->text().trimmed();
  p.areaHa = ParcelAreaOf(edSuperficie->text());
  p.regionCode = cxRegione->editValue().trimmed();
  p.regionName = p.regionCode.isEmpty() ? QString() : cxRegione->displayText();
  p.farmingType = ComboCode(cbTipoAgr);
  const int crop = cxColtura->editValue().trimmed().toInt();
  if (crop != p.cropId || p.eppoCode.isEmpty()) {
    p.cropId = crop;
    p.eppoCode = crop > 0
                     ? dm_.LookupValue(QStringLiteral("PRODOTTI_VEGETALI"), QStringLiteral("ID_PV"),
                                       QString::number(crop), QStringLiteral("CODICE_EPPO"))
                           .trimmed()
                     : QString();
  }
  p.cropName = crop > 0 ? cxColtura->displayText() : QString();
  p.variety = edVarieta->text().trimmed();
  p.plannedHarvest = PlannedHarvestOf(edRaccolta->text());
  return p;
}

void ParcelDialog::accept() {
  try {
    parcel();
    QDialog::accept();
  } catch (const VekError &error) {
    MsgAttenzione(error.message());
  }
}

bool EditFarmInDialog(Farm &farm) {
  FarmDialog dialog(farm, TfrmModale::DefaultOwner());
  if (dialog.exec() != QDialog::Accepted) return false;
  farm = dialog.farm();
  return true;
}

bool EditParcelInDialog(TDM &dm, Parcel &parcel) {
  ParcelDialog dialog(dm, parcel, TfrmModale::DefaultOwner());
  if (dialog.exec() != QDialog::Accepted) return false;
  parcel = dialog.parcel();
  return true;
}
