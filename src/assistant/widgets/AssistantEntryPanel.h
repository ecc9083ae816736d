#pragma once
// The entry panel "Inserimento Trattamenti" (dpFiltroAss) of the treatment
// assistant: farming type and region, crop, product and adversity lookups,
// the texts and number boxes of a treatment, the information buttons and
// the buttons that reset the panel and add the treatment.
//
// The panel keeps its own controls consistent (which lookups are enabled,
// the region panel of farming type I, the number boxes' checks) and reads
// them into a TreatmentEntry; what needs the archive it asks the page for
// through its signals.
#include <QWidget>

#include "assistant/TreatmentEntry.h"
#include "register/RegisterTypes.h"

class LookupCombo;
class MemTable;
class OptionalDateTimeEdit;
class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDM;

class AssistantEntryPanel : public QWidget {
  Q_OBJECT
 public:
  // adversities and units: the page data's lists behind the two lookups.
  AssistantEntryPanel(TDM &dm, MemTable &adversities, MemTable &units, QWidget *parent = nullptr);

  QComboBox *cbAssTipoAgr;
  QWidget *pnAss1Reg;
  LookupCombo *cxAssRegioni;
  QToolButton *btnAssLinkReg;
  LookupCombo *cxAssColtura;
  LookupCombo *cxAssProdotto;
  LookupCombo *cxAssAvversita;
  QLineEdit *edAssVarieta;
  QLineEdit *edAssAppezzamenti;
  QLineEdit *edAssSupHa;
  OptionalDateTimeEdit *edDataInizioPrev;
  QPlainTextEdit *cxAssGiustiInt;
  QPlainTextEdit *cxStadioColt;
  QPlainTextEdit *cxNote;
  QLineEdit *edDoseImp;
  LookupCombo *cxAssUmDose;
  QLineEdit *edVolAcqua;
  QComboBox *cxAssBbch;  // "Stadio BBCH": the principal stages, editable
  QLineEdit *edAssOperatore;
  QPushButton *btnVisDosiEtic;
  QPushButton *btnVisIS;
  QPushButton *btnEtichettaAss;
  QToolButton *btnResetFiltroAss;
  QToolButton *btnAggiungiTratt;
  QToolButton *btnOpzioniAss;

  QAction *actOpenLinkReg;
  QAction *actResetFiltroAss;
  QAction *actAggiungiTratt;

  // The page's "Opzioni" action, shown beside the panel's own buttons.
  void setOptionsAction(QAction *action);

  // A parcel of the register chosen: its farming type, region, crop,
  // variety and name (as the plots) in the controls.
  void applyParcel(const Parcel &parcel);

  // What the controls hold.
  TreatmentEntry readEntry() const;

  // The panel part of "Reset Filtro": lookups, texts, boxes and buttons
  // back to their start, the date to now, farming type C, no region.
  void resetControls();

  // Checks a number box as the user leaves it: a number is shown again as
  // it was read, in the Italian form without thousands dots ("1.5" becomes
  // 1,5, "1.234,5" 1234,5), so the box shows what the plan stores and reads
  // the same again; anything else (also "1.125", which reads two ways) gets
  // the message naming the box and stays to be corrected. False then.
  bool checkNumberBox(QLineEdit *box);

 signals:
  // A product was chosen (CheckProdottoAss).
  void productChosen();
  // The adversity list is about to open (LoadAvversitaAss).
  void adversityListWanted();
  // The unit list is about to open.
  void unitListWanted();
  // A region was chosen, or its link asked for (OpenLinkRegione).
  void regionLinkWanted(const QString &regionCode);

 private:
  void buildLayout();
  void connectHandlers();
  // cbAssTipoAgr changed: the region panel only for farming type I.
  void farmingTypeChanged();
  // cxAssColtura changed.
  void cropChanged();
  // cxAssProdotto validated.
  void productChanged();
  void setProductButtonsEnabled(bool enabled);
};
