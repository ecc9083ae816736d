#pragma once
// The data side of the page "Sostanze attive" on screen: the pages "Elenco"
// (the list grid dbGridPa and its MoA table) and "Scheda" of pgDatiPa, and
// the filter text in the first panel of the status bar sbDatiPa.
#include <QObject>

struct SubstanceFilterResult;
class DataGrid;
class MoaPanel;
class QLabel;
class QStatusBar;
class QTabWidget;
class SubstanceFilterPanel;
class SubstancePageData;
class SubstanceSheetPage;

class SubstanceDataPagesView : public QObject {
  Q_OBJECT
 public:
  // pgDatiPa: the data page control (its pages are used when it has them,
  // created otherwise); sbDatiPa: the page's status bar.
  SubstanceDataPagesView(SubstancePageData &data, SubstanceFilterPanel &filter,
                         QTabWidget *pgDatiPa, QStatusBar *sbDatiPa, QObject *parent = nullptr);

  QTabWidget *pgDatiPa;
  QWidget *tsPaDatiElenco;
  QWidget *tsPaDatiScheda;
  DataGrid *dbGridPa;
  MoaPanel *pnTabMoAPa;
  SubstanceSheetPage *sheetPage;
  QLabel *sbDatiPaFiltro;

  // Item of rgTipoConsulta (0, 1, 2). A change refreshes the sheet when it
  // shows.
  void setConsultationMode(int mode);
  // The sheet refresh: the summary of uses for the consultation mode, its
  // groups expanded, the list's sort order on the sheet list.
  void refreshSheet();
  // The MoA table of a substance row of the list, near the pointer.
  void showMoaTable(int record, const QPoint &pointer);

 private:
  void pageChanged(int index);
  // "Scheda" shows: with substances listed the sheet opens for the current
  // one (it closes otherwise) and is refreshed.
  void showSheet();
  void onFilterApplied(const SubstanceFilterResult &result);
  void onFilterReset();

  SubstancePageData &data_;
  int consultationMode_ = 0;
};
