#pragma once
// The data side of the page "Disciplinari" on screen: the pages "Elenco"
// (dbGridDisc over kDisc), the two treatment-count pages, the two
// comparison pages (with the table "Coltura VEK:" below the crop page's),
// the region documents, the constraints window of a row and the status bar
// (the filter, and the scientific name of the current row's adversity).
#include <QObject>

struct DisciplineListShape;
class DataGrid;
class DisciplineFilterPanel;
class DisciplinePageData;
class MemTable;
class QLabel;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QWidget;

class DisciplineDataPagesView : public QObject {
  Q_OBJECT
 public:
  DisciplineDataPagesView(DisciplinePageData &data, DisciplineFilterPanel &filter,
                          QTabWidget *pgDatiDisc, QStatusBar *sbDatiDisc,
                          QObject *parent = nullptr);

  QTabWidget *pgDatiDisc;
  QWidget *tsDiscDatiElenco;
  QWidget *tsDiscNMaxTrattSa;
  QWidget *tsDiscTrattXGrpSa;
  QWidget *tsDiscConfrontoAvv;
  QWidget *tsDiscConfrontoPerColtura;
  DataGrid *dbGridDisc;
  DataGrid *dbgDiscNMaxTrattSa;
  DataGrid *dbgTrattXGrpSa;
  DataGrid *dbgColtAvv;
  DataGrid *dbgColt;
  DataGrid *dbgColtVEK;
  QLabel *lbColt_ColtAvv;
  QLabel *lbAvv_ColtAvv;
  QLabel *lbColt_Colt;
  QLabel *lbColt_ColtVEK;
  QWidget *PanelColtVEK;
  QSplitter *splitColtVEK;
  QLabel *sbDatiDiscFiltro;
  QLabel *sbDatiDiscAvversita;

  // The list whose current row the row actions use: the list, a count list
  // or a comparison table, by the page shown.
  MemTable *currentList() const;
  // The constraints window of a row of the list.
  void MostraVincoli(int record);
  // The regional rules document of the current row of the list.
  void openRegionDocument();

 signals:
  // The page shown changed (the actions follow it).
  void pageShown(QWidget *page);

 private:
  void pageChanged(int index);
  void onFilterApplied(const DisciplineListShape &shape);
  void onComparisonsBuilt();
  void onFilterReset();
  void showAdversityName();

  DisciplinePageData &data_;
  DisciplineFilterPanel &filter_;
  int shownPage_ = 0;
};
