#pragma once
// The two sheets of the MRL page over the limit record qLmrDati: "Scheda
// Prodotto Vegetale" (the plant product of the current list row) and
// "Scheda LMR" (the limit in force, future and previous, the notes), each
// with its button "< Torna a Elenco".
#include <QWidget>

class LimitSheet;
class MemTable;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class SheetFields;

class LimitPlantProductSheetPage : public QWidget {
  Q_OBJECT
 public:
  LimitPlantProductSheetPage(LimitSheet &sheet, QWidget *parent = nullptr);

  SheetFields *fields;  // dbLbPv + field
  QPushButton *btnTornaElencoPV;

  void updateSheet();

 signals:
  void backToList();

 private:
  LimitSheet &sheet_;
};

class LimitSheetPage : public QWidget {
  Q_OBJECT
 public:
  // qLmr: the list, whose current row says whether the use is authorised.
  LimitSheetPage(LimitSheet &sheet, const MemTable &qLmr, QWidget *parent = nullptr);

  SheetFields *fields;  // dbLbLmr + field
  QCheckBox *cbDetAnaLmr;
  QCheckBox *cbImpiegoAutorizzatoLmr;
  QPlainTextEdit *dbMemoNoteLmr;
  QPlainTextEdit *dbMemoScLmr;
  QPushButton *btnTornaElencoLMR;

  void updateSheet();

 signals:
  void backToList();

 private:
  LimitSheet &sheet_;
  const MemTable &qLmr_;
};
