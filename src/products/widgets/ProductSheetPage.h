#pragma once
// The page "Scheda" of the products: the narrow list dbgPrScheda over qPr
// beside the detail sheet PanelDettPr of the current product (its fields,
// the distributors, the composition, the pictograms, the H phrases and the
// summary of uses).
#include <QList>
#include <QWidget>

class DataGrid;
class MemTable;
class ProductSheet;
class QCheckBox;
class QGroupBox;
class QLabel;
class QAction;
class QPlainTextEdit;
class QPushButton;
class UseSummaryPanel;

class ProductSheetPage : public QWidget {
  Q_OBJECT
 public:
  ProductSheetPage(MemTable &qPr, ProductSheet &sheet, QWidget *parent = nullptr);

  DataGrid *dbgPrScheda;
  QWidget *PanelDettPr;
  QWidget *PanelBottomPr;
  QWidget *PanelNotePr;
  UseSummaryPanel *pnRiepImpPR;
  DataGrid *cxDistributori;
  DataGrid *dbgComposizione;
  DataGrid *dbgRiepilogoImpPr;
  QPushButton *btnNoteProd;
  // "Frasi H" (hint "Decodifica Frasi H"): the product's H phrases.
  QPushButton *btnFrasiH;
  // "Distanze di sicurezza": shown for products whose label sets buffer
  // zones.
  QPushButton *btnDistSic;
  // The actions behind the three buttons.
  QAction *actFrasiHPr;
  QAction *actShowNoteProd;
  QAction *actShowDistSic;
  QLabel *lbPrPP;
  QLabel *lbPrRegistro;       // "Registro pubblico del ..." of a register product
  QLabel *lbPrStatoRegistro;  // its state in the register
  QLabel *ImgPrBio;
  QLabel *ImgPrSfGiallo;
  QLabel *ImgPrSfRosso;
  QList<QLabel *> imgPitt;  // imgPitt1..imgPitt5
  QPlainTextEdit *dbMemoNOTE_PRODOTTO;

  // The text of a field label of the sheet ("dbLbPr" + field name).
  QLabel *fieldLabel(const QString &field) const;
  // Shows the current product: fields, marks, pictures, summary of uses.
  void updateSheet();
  // Hides the five pictogram images.
  void hidePictograms();

 signals:
  // Double click on a component: the sheet of its substance (COD_PA).
  void substanceActivated(const QString &substanceCode);
  // "Note su Riep.Impieghi".
  void useNotesRequested();

 private:
  QWidget *createFields();
  void FrasiHPr();
  void ShowNoteProd();
  void ShowDistSic();
  QString productName() const;
  void setField(const QString &field, const QString &text);

  MemTable &qPr_;
  ProductSheet &sheet_;
  QList<QCheckBox *> checks_;
};
