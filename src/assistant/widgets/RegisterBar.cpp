#include "assistant/widgets/RegisterBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "windows/widgets/FilterPanelLayout.h"

RegisterBar::RegisterBar(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnRegistroAss"));
  cbAzienda = Named<QComboBox>(QStringLiteral("cbAzienda"));
  cbAzienda->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbAzienda->setMinimumContentsLength(12);
  cbAzienda->setMinimumWidth(60);
  btnNuovaAzienda =
      Named<QPushButton>(QStringLiteral("btnNuovaAzienda"), QStringLiteral("Nuova..."));
  btnModificaAzienda =
      Named<QPushButton>(QStringLiteral("btnModificaAzienda"), QStringLiteral("Modifica..."));
  cbParticella = Named<QComboBox>(QStringLiteral("cbParticella"));
  cbParticella->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbParticella->setMinimumContentsLength(12);
  cbParticella->setMinimumWidth(60);
  btnNuovaParticella =
      Named<QPushButton>(QStringLiteral("btnNuovaParticella"), QStringLiteral("Nuova..."));
  btnModificaParticella =
      Named<QPushButton>(QStringLiteral("btnModificaParticella"), QStringLiteral("Modifica..."));
  seStagione = Named<QSpinBox>(QStringLiteral("seStagione"));
  seStagione->setRange(2000, 2100);
  seStagione->setValue(QDate::currentDate().year());
  lbRegistro = Named<QLabel>(QStringLiteral("lbRegistro"));
  lbRegistro->setStyleSheet(QStringLiteral("color: #666"));
  // The register's place is a long path: it takes the room left, no more
  // (the whole text is in the hint).
  lbRegistro->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel(QStringLiteral("Azienda")));
  layout->addWidget(cbAzienda, 2);
  layout->addWidget(btnNuovaAzienda);
  layout->addWidget(btnModificaAzienda);
  layout->addSpacing(12);
  layout->addWidget(new QLabel(QStringLiteral("Particella")));
  layout->addWidget(cbParticella, 2);
  layout->addWidget(btnNuovaParticella);
  layout->addWidget(btnModificaParticella);
  layout->addSpacing(12);
  layout->addWidget(new QLabel(QStringLiteral("Stagione")));
  layout->addWidget(seStagione);
  layout->addWidget(lbRegistro, 1);

  connect(cbAzienda, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) emit farmChosen(farmId());
  });
  connect(cbParticella, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) emit parcelChosen(parcelId());
  });
  connect(seStagione, &QSpinBox::valueChanged, this, [this](int year) {
    if (!filling_) emit seasonChosen(year);
  });
}

void RegisterBar::setFarms(const QList<Farm> &farms, qint64 chosenId) {
  filling_ = true;
  cbAzienda->clear();
  cbAzienda->addItem(QString(), 0);
  for (const Farm &f : farms) cbAzienda->addItem(f.name, f.row.id);
  cbAzienda->setCurrentIndex(std::max(0, cbAzienda->findData(chosenId)));
  btnModificaAzienda->setEnabled(farmId() != 0);
  btnNuovaParticella->setEnabled(farmId() != 0);
  filling_ = false;
}

void RegisterBar::setParcels(const QList<Parcel> &parcels, qint64 chosenId) {
  filling_ = true;
  cbParticella->clear();
  cbParticella->addItem(QString(), 0);
  for (const Parcel &p : parcels) cbParticella->addItem(p.name, p.row.id);
  cbParticella->setCurrentIndex(std::max(0, cbParticella->findData(chosenId)));
  btnModificaParticella->setEnabled(parcelId() != 0);
  btnNuovaParticella->setEnabled(farmId() != 0);
  btnModificaAzienda->setEnabled(farmId() != 0);
  filling_ = false;
}

void RegisterBar::setSeason(int season) {
  filling_ = true;
  seStagione->setValue(season);
  filling_ = false;
}

qint64 RegisterBar::farmId() const {
  return cbAzienda->currentData().toLongLong();
}

qint64 RegisterBar::parcelId() const {
  return cbParticella->currentData().toLongLong();
}

void RegisterBar::setRegisterState(bool open, const QString &text) {
  for (QWidget *w :
       std::initializer_list<QWidget *>{cbAzienda, btnNuovaAzienda, cbParticella, seStagione})
    w->setEnabled(open);
  if (!open)
    for (QPushButton *b : {btnModificaAzienda, btnNuovaParticella, btnModificaParticella})
      b->setEnabled(false);
  lbRegistro->setText(text);
  lbRegistro->setToolTip(text);
}
