#include "archives/widgets/TfrmGetAziProd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "Common/VEKUtils.h"
#include "archives/CatalogueDocuments.h"
#include "archives/widgets/DocumentOpeners.h"
#include "windows/MessageSeam.h"

TfrmGetAziProd::TfrmGetAziProd(const DocumentSource &source, const QString &connectionName,
                               QWidget *parent)
    : QDialog(parent),
      qAziende(QStringLiteral("qAziende"), nullptr, connectionName),
      source_(source) {
  setObjectName(QStringLiteral("frmGetAziProd"));
  setWindowTitle(QStringLiteral("Cataloghi disponibili"));
  qAziende.addField(QStringLiteral("COD_AZIENDA"), FieldType::String, 8);
  qAziende.addField(QStringLiteral("RAGIONE_SOCIALE"), FieldType::String, 50)
      ->setDisplayLabel(QStringLiteral("Azienda"));
  qAziende.addField(QStringLiteral("COD_PRODOTTO"), FieldType::String, 8);
  qAziende.addField(QStringLiteral("URL_CATALOGO"), FieldType::String, 255);

  lbSelezione = new QLabel(QStringLiteral("Selezione azienda:"), this);
  lbSelezione->setObjectName(QStringLiteral("lbSelezione"));
  grdAziende = new QListWidget(this);
  grdAziende->setObjectName(QStringLiteral("grdAziende"));
  grdAziende->setSelectionBehavior(QAbstractItemView::SelectRows);
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
  btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
  connect(btnOK, &QPushButton::clicked, this, &TfrmGetAziProd::openSelected);
  connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(grdAziende, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0 && row < qAziende.recordCount()) qAziende.moveTo(row);
  });

  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnAnnulla);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(lbSelezione);
  layout->addWidget(grdAziende);
  layout->addLayout(buttons);
  resize(360, 260);
}

TfrmGetAziProd::~TfrmGetAziProd() = default;

void TfrmGetAziProd::showCatalogues(const QStringList &statement) {
  qAziende.close();
  qAziende.setSql(statement);
  try {
    qAziende.open();
  } catch (const std::exception &error) {
    MsgErrore(ErrorText(error));
    return;
  }
  if (qAziende.isEmpty()) {
    qAziende.close();
    MsgAttenzione(NoCatalogueText());
    return;
  }
  if (qAziende.recordCount() == 1) {
    openRow(0);
    qAziende.close();
    return;
  }
  grdAziende->clear();
  for (int r = 0; r < qAziende.recordCount(); ++r)
    grdAziende->addItem(qAziende.recordValue(r, QStringLiteral("RAGIONE_SOCIALE")).toString());
  grdAziende->setCurrentRow(0);
  exec();
}

void TfrmGetAziProd::openSelected() {
  const int row = grdAziende->currentRow();
  if (row >= 0 && row < qAziende.recordCount()) openRow(row);
}

void TfrmGetAziProd::openRow(int record) {
  const auto text = [&](const char *field) {
    return qAziende.recordValue(record, QString::fromLatin1(field)).toString().trimmed();
  };
  OpenCatalogueRow(
      {text("COD_AZIENDA"), text("COD_PRODOTTO"), text("URL_CATALOGO"), text("RAGIONE_SOCIALE")},
      source_);
}

void TfrmGetAziProd::done(int result) {
  qAziende.close();
  QDialog::done(result);
}
