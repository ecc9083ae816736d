#pragma once
// The register bar above the plan: "Azienda" with "Nuova..." and
// "Modifica...", "Particella" with "Nuova..." and "Modifica...", and the
// "Stagione" year. The page fills the lists and answers the buttons.
#include <QList>
#include <QWidget>

#include "register/RegisterTypes.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class RegisterBar : public QWidget {
  Q_OBJECT
 public:
  explicit RegisterBar(QWidget *parent = nullptr);

  QComboBox *cbAzienda;
  QPushButton *btnNuovaAzienda;
  QPushButton *btnModificaAzienda;
  QComboBox *cbParticella;
  QPushButton *btnNuovaParticella;
  QPushButton *btnModificaParticella;
  QSpinBox *seStagione;
  QLabel *lbRegistro;  // where the register is, or why it is not open

  // The lists, with the chosen one (0: none); no signal while filling.
  void setFarms(const QList<Farm> &farms, qint64 chosenId);
  void setParcels(const QList<Parcel> &parcels, qint64 chosenId);
  void setSeason(int season);
  // The ids chosen (0: none).
  qint64 farmId() const;
  qint64 parcelId() const;
  // Without a register the bar is shown disabled, with the reason.
  void setRegisterState(bool open, const QString &text);

 signals:
  void farmChosen(qint64 id);
  void parcelChosen(qint64 id);
  void seasonChosen(int season);

 private:
  bool filling_ = false;
};
