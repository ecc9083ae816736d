#pragma once
// The four small dialogs that choose the form of a print: the list forms of
// the substances and of the products (Standard, Ridotta, Scadenze), and the
// sheet choices (the current one or all; for substances also the sections).
// Each is created for one use; choice() is the "Stampa" radio's index.
#include <QDialog>
#include <vector>

class QCheckBox;
class RadioGroup;

// "Stampa elenco ..." with the radio "Stampa": "Standard" (0), "Ridotta"
// (1), "Scadenze" (2); OK and Annulla.
class ListPrintDialog : public QDialog {
  Q_OBJECT
 public:
  int choice() const;
  RadioGroup *rgStampa;

 protected:
  ListPrintDialog(const QString &name, const QString &caption, QWidget *parent);
};

class TfrmStampaElencoPa : public ListPrintDialog {
  Q_OBJECT
 public:
  explicit TfrmStampaElencoPa(QWidget *parent = nullptr);
};

class TfrmStampaElencoPr : public ListPrintDialog {
  Q_OBJECT
 public:
  explicit TfrmStampaElencoPr(QWidget *parent = nullptr);
};

// "Selezione stampa Scheda Prodotti": "Solo il Prodotto selezionato" (0),
// "Tutte" (1).
class TfrmSelStpPr : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSelStpPr(QWidget *parent = nullptr);
  int choice() const;
  RadioGroup *rgStampa;
};

// "Selezione stampa Scheda Sostanze Attive": "Solo la Sostanza Attiva
// selezionata" (0), "Tutte" (1), and the group "Schede da stampare" with one
// check box per section of the sheet (all checked).
class TfrmSelStpPa : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSelStpPa(QWidget *parent = nullptr);
  int choice() const;
  // The ticks in the order of the sections.
  std::vector<bool> sections() const;
  RadioGroup *rgStampa;
  std::vector<QCheckBox *> sectionBoxes;
};
