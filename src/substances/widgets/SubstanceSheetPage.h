#pragma once
// The page "Scheda" of the substances: the narrow list dbgPaScheda over qPa
// beside the sheet of the current substance: its name and marks, the
// monograph in the pages of pgDatiSchedaPa ("Informazioni sanitarie" is
// never shown) and the summary of its uses.
#include <QList>
#include <QWidget>

class DataGrid;
class MemTable;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class SubstanceSheet;
class UseSummaryPanel;

class SubstanceSheetPage : public QWidget {
  Q_OBJECT
 public:
  SubstanceSheetPage(MemTable &qPa, SubstanceSheet &sheet, QWidget *parent = nullptr);

  DataGrid *dbgPaScheda;
  QWidget *PanelDettPa;
  QLabel *dbLbPaNome;
  QLabel *ImgPaBio;
  QLabel *ImgPaSfGiallo;
  QLabel *ImgPaSfRosso;
  QTabWidget *pgDatiSchedaPa;
  QWidget *tsPAAspettiLeg;
  UseSummaryPanel *pnRiepImpPA;
  DataGrid *dbgRiepilogoImpPa;

  // The memo of a monograph page by its field ("SC_GENERALE").
  QPlainTextEdit *memo(const QString &field) const;
  // Shows the current substance: name, marks, texts, summary of uses.
  void updateSheet();

 private:
  MemTable &qPa_;
  SubstanceSheet &sheet_;
  QList<QPair<QString, QPlainTextEdit *>> memos_;
};
