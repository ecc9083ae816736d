#pragma once
// The page "Scheda" of the fertilisers: the narrow name list dbgFertScheda
// over qFert beside the sheet of the current fertiliser: its fields, the
// "In Catalogo" mark, the five pictogram places and the organic mark, its
// distributors and application methods, its notes, and the pages
// "Titoli", "Mesoelementi", "Microelementi" and "Materie Prime".
#include <QWidget>

class DataGrid;
class FertiliserSheet;
class MemTable;
class PictogramPlaces;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class SheetFields;

class FertiliserSheetPage : public QWidget {
  Q_OBJECT
 public:
  FertiliserSheetPage(MemTable &qFert, FertiliserSheet &sheet, QWidget *parent = nullptr);

  DataGrid *dbgFertScheda;
  QWidget *PanelDettFert;
  SheetFields *fields;
  QCheckBox *dbCbFertCATALOGO;
  PictogramPlaces *pnFertPittogrammi;
  QLabel *ImgFertBio;
  DataGrid *dbgFertDistr;
  DataGrid *dbgFertModAppl;
  QPlainTextEdit *dbMemoFERT_NOTE_PRODOTTO;
  QTabWidget *pgDatiSchedaFert;
  QWidget *tsFertTitoli;
  QWidget *tsFertMeso;
  QWidget *tsFertMicro;
  QWidget *tsFertMatp;
  DataGrid *cxGridFertTitoli;
  DataGrid *cxGridFertMeso;
  DataGrid *cxGridFertMicro;
  DataGrid *cxGridFertMatp;

  // The text of a field of the sheet ("NumReg"); empty for a field it lacks.
  QString fieldText(const QString &field) const;
  // Shows the current fertiliser (an empty sheet while the queries are
  // closed).
  void updateSheet();
  // ShowPittogrammiFert with no pictures: every place hidden.
  void hidePictograms();

 private:
  QWidget *createDetails();
  QWidget *createElementPages();
  void showCompanyHint(int record, const QString &column, const QRect &cell);

  MemTable &qFert_;
  FertiliserSheet &sheet_;
};
