#pragma once
// The windows of the register bar: a farm (name, CUAA, address, notes) and
// a parcel (name, identifier, area in ha, region, "Agricoltura", crop,
// variety, planned harvest date). "OK" checks what was typed (an area
// above zero, a date that exists) and keeps the window open on a refusal.
#include <QDialog>

#include "register/RegisterTypes.h"

class LookupCombo;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TDM;

class FarmDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FarmDialog(const Farm &farm, QWidget *parent = nullptr);
  QLineEdit *edNome;
  QLineEdit *edCuaa;
  QLineEdit *edIndirizzo;
  QPlainTextEdit *edNote;
  // The farm as typed; VekError for a blank name.
  Farm farm() const;
  void accept() override;

 private:
  Farm farm_;
};

class ParcelDialog : public QDialog {
  Q_OBJECT
 public:
  // The regions are the active ones, the crops the assistant's list; the
  // crop's EPPO code is read from the archive when the crop is chosen.
  ParcelDialog(TDM &dm, const Parcel &parcel, QWidget *parent = nullptr);
  QLineEdit *edNome;
  QLineEdit *edIdentificativo;
  QLineEdit *edSuperficie;
  LookupCombo *cxRegione;
  QComboBox *cbTipoAgr;
  LookupCombo *cxColtura;
  QLineEdit *edVarieta;
  QLineEdit *edRaccolta;  // dd/MM/yyyy, may be empty
  // The parcel as typed; VekError naming what is refused.
  Parcel parcel() const;
  void accept() override;

 private:
  TDM &dm_;
  Parcel parcel_;
};

// The farm window modally; true on OK with the farm changed.
bool EditFarmInDialog(Farm &farm);
bool EditParcelInDialog(TDM &dm, Parcel &parcel);
