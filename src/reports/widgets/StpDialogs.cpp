#include "reports/widgets/StpDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/StpTexts.h"
#include "windows/widgets/RadioGroup.h"

namespace {

// OK and Annulla at the foot of a dialog.
void AddButtons(QDialog &dialog, QVBoxLayout &layout) {
  auto *buttons = new QDialogButtonBox(&dialog);
  QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("btnOK"));
  ok->setDefault(true);
  QPushButton *cancel = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnAnnulla"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout.addWidget(buttons);
}

RadioGroup *AddChoice(QDialog &dialog, QVBoxLayout &layout, const QStringList &items) {
  auto *group =
      new RadioGroup(QStringLiteral("rgStampa"), QStringLiteral("Stampa"), items, &dialog);
  group->setItemIndex(0);
  layout.addWidget(group);
  return group;
}

}  // namespace

ListPrintDialog::ListPrintDialog(const QString &name, const QString &caption, QWidget *parent)
    : QDialog(parent) {
  setObjectName(name);
  setWindowTitle(caption);
  auto *layout = new QVBoxLayout(this);
  rgStampa = AddChoice(
      *this, *layout,
      {QStringLiteral("Standard"), QStringLiteral("Ridotta"), QStringLiteral("Scadenze")});
  AddButtons(*this, *layout);
}

int ListPrintDialog::choice() const {
  return rgStampa->itemIndex();
}

TfrmStampaElencoPa::TfrmStampaElencoPa(QWidget *parent)
    : ListPrintDialog(QStringLiteral("TfrmStampaElencoPa"),
                      QStringLiteral("Stampa elenco Sostanze Attive"), parent) {}

TfrmStampaElencoPr::TfrmStampaElencoPr(QWidget *parent)
    : ListPrintDialog(QStringLiteral("TfrmStampaElencoPr"),
                      QStringLiteral("Stampa elenco Prodotti"), parent) {}

TfrmSelStpPr::TfrmSelStpPr(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmSelStpPr"));
  setWindowTitle(QStringLiteral("Selezione stampa Scheda Prodotti"));
  auto *layout = new QVBoxLayout(this);
  rgStampa = AddChoice(*this, *layout,
                       {QStringLiteral("Solo il Prodotto selezionato"), QStringLiteral("Tutte")});
  AddButtons(*this, *layout);
}

int TfrmSelStpPr::choice() const {
  return rgStampa->itemIndex();
}

TfrmSelStpPa::TfrmSelStpPa(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfrmSelStpPa"));
  setWindowTitle(QStringLiteral("Selezione stampa Scheda Sostanze Attive"));
  auto *layout = new QVBoxLayout(this);
  rgStampa =
      AddChoice(*this, *layout,
                {QStringLiteral("Solo la Sostanza Attiva selezionata"), QStringLiteral("Tutte")});
  auto *group = new QGroupBox(QStringLiteral("Schede da stampare"), this);
  group->setObjectName(QStringLiteral("gbSchede"));
  auto *boxes = new QVBoxLayout(group);
  for (const SubstanceSection &section : SezioniSchedaPa()) {
    auto *box = new QCheckBox(QString::fromUtf8(section.caption), group);
    box->setObjectName(QStringLiteral("cb") + QLatin1String(section.column));
    box->setChecked(true);
    boxes->addWidget(box);
    sectionBoxes.push_back(box);
  }
  layout->addWidget(group);
  AddButtons(*this, *layout);
}

int TfrmSelStpPa::choice() const {
  return rgStampa->itemIndex();
}

std::vector<bool> TfrmSelStpPa::sections() const {
  std::vector<bool> ticks;
  for (const QCheckBox *box : sectionBoxes) ticks.push_back(box->isChecked());
  return ticks;
}
