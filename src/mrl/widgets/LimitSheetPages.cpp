#include "mrl/widgets/LimitSheetPages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/MemTable.h"
#include "Common/NumberText.h"
#include "Common/VEKUtils.h"
#include "mrl/LimitInForceText.h"
#include "mrl/LimitSheet.h"
#include "windows/widgets/FilterPanelLayout.h"
#include "windows/widgets/SheetFields.h"

namespace {

QPushButton *backButton(const QString &name, QWidget *parent) {
  auto *button = new QPushButton(QStringLiteral("< Torna a Elenco"), parent);
  button->setObjectName(name);
  return button;
}

// Long values wrap, and so do long captions, so that they do not push the
// values off the page.
void wrapValues(SheetFields *fields, const QStringList &names) {
  for (const QString &name : names)
    if (QLabel *label = fields->value(name)) label->setWordWrap(true);
  for (QLabel *label : fields->findChildren<QLabel *>())
    if (label->objectName().isEmpty() && label->text().size() > 40) {
      label->setWordWrap(true);
      label->setMaximumWidth(260);
    }
}

// The value of a field of the open record (null without one).
QVariant recordValue(const MemTable &record, const char *field) {
  if (!record.isOpen() || record.isEmpty() || record.fieldIndex(QLatin1String(field)) < 0)
    return QVariant();
  return record.recordValue(0, QLatin1String(field));
}

QPlainTextEdit *memo(const QString &name, QWidget *parent) {
  auto *text = new QPlainTextEdit(parent);
  text->setObjectName(name);
  text->setReadOnly(true);
  return text;
}

}  // namespace

LimitPlantProductSheetPage::LimitPlantProductSheetPage(LimitSheet &sheet, QWidget *parent)
    : QWidget(parent), sheet_(sheet) {
  setObjectName(QStringLiteral("LimitPlantProductSheetPage"));
  fields = new SheetFields(
      QStringLiteral("dbLbPv"),
      {{QStringLiteral("ProdottoVegetale"), QStringLiteral("Prodotto Vegetale:")},
       {QStringLiteral("DECO_ENG"), QStringLiteral("Nome Inglese:")},
       {QStringLiteral("CODICE_PV"), QStringLiteral("Codice:")},
       {QStringLiteral("NOME_SCIENTIFICO"), QStringLiteral("Nome Scientifico:")},
       {QStringLiteral("ESEMPI"),
        QStringLiteral("Esempi di varietà apparentate o altri prodotti inclusi nella definizione "
                       "ai quali si applica lo stesso LMR")},
       {QStringLiteral("APPLICAZIONI"),
        QStringLiteral("Parti dei prodotti cui si applicano gli LMR")}},
      this);
  wrapValues(fields, {QStringLiteral("ESEMPI"), QStringLiteral("APPLICAZIONI"),
                      QStringLiteral("ProdottoVegetale")});
  btnTornaElencoPV = backButton(QStringLiteral("btnTornaElencoPV"), this);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(btnTornaElencoPV, 0, Qt::AlignLeft);
  layout->addWidget(fields);
  layout->addStretch(1);
  connect(btnTornaElencoPV, &QPushButton::clicked, this, &LimitPlantProductSheetPage::backToList);
  connect(&sheet_, &LimitSheet::changed, this, &LimitPlantProductSheetPage::updateSheet);
}

void LimitPlantProductSheetPage::updateSheet() {
  const MemTable &record = sheet_.qLmrDati;
  for (const char *field :
       {"ProdottoVegetale", "DECO_ENG", "CODICE_PV", "NOME_SCIENTIFICO", "ESEMPI", "APPLICAZIONI"})
    fields->setText(QLatin1String(field), recordValue(record, field).toString());
}

LimitSheetPage::LimitSheetPage(LimitSheet &sheet, const MemTable &qLmr, QWidget *parent)
    : QWidget(parent), sheet_(sheet), qLmr_(qLmr) {
  setObjectName(QStringLiteral("LimitSheetPage"));
  fields =
      new SheetFields(QStringLiteral("dbLbLmr"),
                      {{QStringLiteral("DecoPAd"), QStringLiteral("Sostanza Attiva:")},
                       {QStringLiteral("ProdottoVegetale"), QStringLiteral("Prodotto Vegetale:")},
                       {QStringLiteral("LMR"), QStringLiteral("LMR in vigore:")}},
                      this);
  wrapValues(fields, {QStringLiteral("ProdottoVegetale")});
  cbDetAnaLmr = NamedCheckBox(QStringLiteral("cbDetAnaLmr"),
                              QStringLiteral("Limite inferiore di determinazione analitica"));
  fields->addRow(QString(), cbDetAnaLmr);
  for (const auto &[field, caption] :
       {std::pair{"LmrFuturo", "LMR futuro"}, std::pair{"LmrPrec", "LMR precedente"}}) {
    auto *value = Named<QLabel>(QStringLiteral("dbLbLmr") + QLatin1String(field));
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fields->addRow(QLatin1String(caption), value);
  }
  cbImpiegoAutorizzatoLmr = NamedCheckBox(QStringLiteral("cbImpiegoAutorizzatoLmr"),
                                          QStringLiteral("Impiego Autorizzato"));
  fields->addRow(QString(), cbImpiegoAutorizzatoLmr);
  // The boxes show values; they are not for changing them.
  for (QCheckBox *box : {cbDetAnaLmr, cbImpiegoAutorizzatoLmr}) {
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->setFocusPolicy(Qt::NoFocus);
  }
  dbMemoNoteLmr = memo(QStringLiteral("dbMemoNoteLmr"), this);
  dbMemoScLmr = memo(QStringLiteral("dbMemoScLmr"), this);
  btnTornaElencoLMR = backButton(QStringLiteral("btnTornaElencoLMR"), this);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(btnTornaElencoLMR, 0, Qt::AlignLeft);
  layout->addWidget(fields);
  layout->addWidget(new QLabel(QStringLiteral("Note LMR"), this));
  layout->addWidget(dbMemoNoteLmr, 1);
  layout->addWidget(new QLabel(QStringLiteral("Note Sostanza Attiva"), this));
  layout->addWidget(dbMemoScLmr, 1);
  connect(btnTornaElencoLMR, &QPushButton::clicked, this, &LimitSheetPage::backToList);
  connect(&sheet_, &LimitSheet::changed, this, &LimitSheetPage::updateSheet);
}

void LimitSheetPage::updateSheet() {
  const MemTable &record = sheet_.qLmrDati;
  const bool present = record.isOpen() && !record.isEmpty();
  fields->setText(QStringLiteral("DecoPAd"), recordValue(record, "DecoPAd").toString());
  fields->setText(QStringLiteral("ProdottoVegetale"),
                  recordValue(record, "ProdottoVegetale").toString());
  fields->setText(QStringLiteral("LMR"), LimitInForceText(recordValue(record, "LMR")));
  fields->setText(QStringLiteral("LmrFuturo"), recordValue(record, "LmrFuturo").toString());
  fields->setText(QStringLiteral("LmrPrec"), recordValue(record, "LmrPrec").toString());
  cbDetAnaLmr->setChecked(VarToBoolZ(recordValue(record, "DET_ANA")));
  // Whether the use is authorised is a value of the list row.
  const int current = qLmr_.currentRecord();
  cbImpiegoAutorizzatoLmr->setChecked(
      present && qLmr_.isOpen() && current >= 0 &&
      VarToBoolZ(qLmr_.recordValue(current, QStringLiteral("ImpiegoAutorizzato"))));
  dbMemoNoteLmr->setPlainText(recordValue(record, "NOTE").toString());
  dbMemoScLmr->setPlainText(recordValue(record, "SC_LMR").toString());
}
