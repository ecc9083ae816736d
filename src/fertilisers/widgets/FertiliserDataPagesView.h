#pragma once
// The data side of the page "Fertilizzanti" on screen: the pages "Elenco"
// (the list grid dbGridFert), "Scheda" (the sheet of the current
// fertiliser) and "Titoli" (the titles table dbGridFertTit) of pgDatiFert,
// and the filter text in the first panel of the status bar sbDatiFert.
// Moving between the list and the titles table keeps the same fertiliser
// current; the sheet's queries are open only while "Scheda" shows.
#include <QObject>
#include <functional>

struct FertiliserFilterResult;
class DataGrid;
class FertiliserFilterPanel;
class FertiliserPageData;
class FertiliserSheetPage;
class QDialog;
class QLabel;
class QStatusBar;
class QTabWidget;

class FertiliserDataPagesView : public QObject {
  Q_OBJECT
 public:
  // pgDatiFert: the data page control (its pages are used when it has
  // them, created otherwise); sbDatiFert: the page's status bar.
  FertiliserDataPagesView(FertiliserPageData &data, FertiliserFilterPanel &filter,
                          QTabWidget *pgDatiFert, QStatusBar *sbDatiFert,
                          QObject *parent = nullptr);

  QTabWidget *pgDatiFert;
  QWidget *tsFertDatiElenco;
  QWidget *tsFertDatiScheda;
  QWidget *tsFertTit;
  DataGrid *dbGridFert;
  FertiliserSheetPage *sheetPage;
  DataGrid *dbGridFertTit;
  QLabel *sbDatiFertFiltro;

  // How the title detail window is shown (modally, unless replaced, as
  // tests do).
  std::function<void(QDialog &window)> showModal;

  // OpenDettTitoli: the detail of title column n (1..16) for the
  // fertiliser of a record of the titles table; nothing for a column
  // without a group.
  void OpenDettTitoli(int n, int record);
  // tsFertTitExit: the list moves to the fertiliser current in the titles
  // table.
  void followTitlesTable();

 private:
  void pageChanged(int index);
  // tsFertDatiSchedaShow: with fertilisers listed the sheet opens for the
  // current one, on its inner page "Titoli".
  void showSheet();
  // tsFertTitShow: the titles table moves to the fertiliser current in the
  // list.
  void followList();
  void onFilterApplied();
  void onFilterReset();

  FertiliserPageData &data_;
  QWidget *previousPage_ = nullptr;
};
