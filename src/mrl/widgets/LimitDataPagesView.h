#pragma once
// The data side of the MRL page on screen: the pages "Elenco LMR" (the list
// grid dbGridLmr), "Scheda Prodotto Vegetale" and "Scheda LMR" of
// pgDatiLmr, and the filter text in the first panel of the status bar
// sbDatiLmr. The sheets' record is open only while a sheet shows.
#include <QObject>

struct LimitFilterResult;
class DataGrid;
class LimitFilterPanel;
class LimitPageData;
class LimitPlantProductSheetPage;
class LimitSheetPage;
class QLabel;
class QStatusBar;
class QTabWidget;

class LimitDataPagesView : public QObject {
  Q_OBJECT
 public:
  LimitDataPagesView(LimitPageData &data, LimitFilterPanel &filter, QTabWidget *pgDatiLmr,
                     QStatusBar *sbDatiLmr, QObject *parent = nullptr);

  QTabWidget *pgDatiLmr;
  QWidget *tsElencoLMR;
  QWidget *tsSchedaPV;
  QWidget *tsSchedaLMR;
  DataGrid *dbGridLmr;
  LimitPlantProductSheetPage *plantProductSheet;
  LimitSheetPage *limitSheet;
  QLabel *sbDatiLmrFiltro;

  // The ellipsis of a column of a list record: the MRL note of the
  // substance (DecoPAd) in the text window "Note LMR", or the regulation
  // document of the limit in force, the future or the previous limit, handed
  // to the desktop (nothing for a blank name).
  void ellipsisClicked(int record, const QString &column);

 private:
  void pageChanged(int index);
  // A sheet shows: the record of the current row opens (it closes without
  // one).
  void showSheet();
  void onFilterApplied();
  void onFilterReset();

  LimitPageData &data_;
};
