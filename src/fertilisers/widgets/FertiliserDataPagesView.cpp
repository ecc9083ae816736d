/*
 * Builds the list, sheet and titles pages and keeps them on the same fertiliser. The current
 * record of data_.qFert is the shared reference: leaving the titles page moves it to the title
 * row's fertiliser, and entering that page moves the titles table to it. The sheet is active only
 * while its page shows, and is opened again for the current fertiliser whenever that page is
 * entered or a filter is applied. Signals from the page data drive the refresh after a filter and
 * the return to the list after a reset.
 */
#include "fertilisers/widgets/FertiliserDataPagesView.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>

#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "fertilisers/FertiliserListGrid.h"
#include "fertilisers/FertiliserPageData.h"
#include "fertilisers/widgets/FertiliserFilterPanel.h"
#include "fertilisers/widgets/FertiliserSheetPage.h"
#include "fertilisers/widgets/TfrmDettTitolo.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/PageControls.h"

FertiliserDataPagesView::FertiliserDataPagesView(FertiliserPageData &data,
                                                 FertiliserFilterPanel &filter, QTabWidget *pages,
                                                 QStatusBar *sbDatiFert, QObject *parent)
    : QObject(parent), pgDatiFert(pages), data_(data) {
  setObjectName(QStringLiteral("FertiliserDataPagesView"));
  // Held in a member so that the way windows are shown can be replaced; the default blocks until
  // the window closes.
  showModal = [](QDialog &window) { window.exec(); };
  tsFertDatiElenco =
      DataPage(pgDatiFert, QStringLiteral("tsFertDatiElenco"), QStringLiteral("Elenco"));
  tsFertDatiScheda =
      DataPage(pgDatiFert, QStringLiteral("tsFertDatiScheda"), QStringLiteral("Scheda"));
  tsFertTit = DataPage(pgDatiFert, QStringLiteral("tsFertTit"), QStringLiteral("Titoli"));

  dbGridFert = CreateGrid(QStringLiteral("dbGridFert"), DefineFertiliserListColumns, &data.qFert,
                          tsFertDatiElenco);
  dbGridFert->setColumnImages(QStringLiteral("dbGridFertBIO"), {QIcon(ArchiveIcons::Organic())});
  FillDataPage(tsFertDatiElenco, dbGridFert);

  sheetPage = new FertiliserSheetPage(data.qFert, data.sheet, tsFertDatiScheda);
  FillDataPage(tsFertDatiScheda, sheetPage);

  dbGridFertTit = CreateGrid(QStringLiteral("dbGridFertTit"), DefineFertiliserTitleColumns,
                             &data.titles.tmpTitoli, tsFertTit);
  dbGridFertTit->setColumnImages(QStringLiteral("dbGridFertTitBIO"),
                                 {QIcon(ArchiveIcons::Organic())});
  FillDataPage(tsFertTit, dbGridFertTit);
  connect(dbGridFertTit, &DataGrid::buttonClicked, this, [this](int record, const QString &column) {
    // A column for which TitleColumnNumber gives 0 is not a title column, and its click is
    // ignored.
    if (const int n = TitleColumnNumber(column)) OpenDettTitoli(n, record);
  });

  sbDatiFertFiltro = AddStatusText(sbDatiFert, QStringLiteral("sbDatiFertFiltro"));
  connect(&filter, &FilterPanelBase::statusTextChanged, sbDatiFertFiltro, &QLabel::setText);

  filter.setListControls({dbGridFert, sheetPage->dbgFertScheda, dbGridFertTit});
  connect(&data_, &FertiliserPageData::filterApplied, this,
          &FertiliserDataPagesView::onFilterApplied);
  connect(&data_, &FertiliserPageData::filterReset, this, &FertiliserDataPagesView::onFilterReset);
  // Each build may change the number and the names of the groups, so the grid's columns are set
  // again every time, also after the table was emptied.
  connect(&data_.titles, &FertiliserTitles::rebuilt, this,
          [this] { ShowTitleColumns(data_.titles.groups(), dbGridFertTit->data()); });
  // Set before the connection below, which comes last so that page changes made while the pages
  // are being built do not reach pageChanged.
  previousPage_ = pgDatiFert->currentWidget();
  connect(pgDatiFert, &QTabWidget::currentChanged, this, &FertiliserDataPagesView::pageChanged);
}

void FertiliserDataPagesView::OpenDettTitoli(int n, int record) {
  const TitleGroup group = data_.titles.groupOfColumn(n);
  const MemTable &titles = data_.titles.tmpTitoli;
  // An id of 0 means that the column has no group at present. The record is checked because it is
  // used directly as an index into the titles table.
  if (group.id <= 0 || record < 0 || record >= titles.recordCount()) return;
  const int fertiliser = titles.recordValue(record, QStringLiteral("ID_FERT_PROD")).toInt();
  TfrmDettTitolo window(fertiliser, group.id,
                        QStringLiteral("Dettaglio Titolo") + u' ' + group.description,
                        data_.qFert.connectionName(), dbGridFertTit->window());
  // The window is a local object, so a replacement for showModal must be done with it by the time
  // it returns.
  showModal(window);
}

// Carries the choice from the titles table to the list; followList does the reverse. Both match on
// ID_FERT_PROD, not on the record number, because the two tables keep their own order.
void FertiliserDataPagesView::followTitlesTable() {
  const MemTable &titles = data_.titles.tmpTitoli;
  const int record = titles.currentRecord();
  if (!data_.qFert.isOpen() || !titles.isOpen() || record < 0) return;
  data_.moveToFertiliser(titles.recordValue(record, QStringLiteral("ID_FERT_PROD")).toInt());
}

void FertiliserDataPagesView::followList() {
  MemTable &titles = data_.titles.tmpTitoli;
  if (!data_.qFert.isOpen() || !titles.isOpen()) return;
  titles.locate(QStringLiteral("ID_FERT_PROD"), data_.currentFertiliser());
}

void FertiliserDataPagesView::pageChanged(int index) {
  QWidget *page = pgDatiFert->widget(index);
  // Has to run before the sheet opens: on a switch from titles to sheet, the sheet then shows the
  // fertiliser chosen in the titles table.
  if (previousPage_ == tsFertTit) followTitlesTable();
  previousPage_ = page;
  try {
    if (page == tsFertDatiScheda)
      showSheet();
    else
      data_.sheet.setActive(false);
  } catch (const VekError &error) {
    // Shown here so that the exception does not escape into Qt's event handling; the page change
    // itself stands.
    MsgErrore(error.message());
  }
  if (page == tsFertTit) followList();
}

void FertiliserDataPagesView::showSheet() {
  // With a closed or empty list the sheet is set inactive, whatever key is passed along.
  const bool listed = data_.qFert.isOpen() && !data_.qFert.isEmpty();
  data_.sheet.setActive(listed, QString::number(data_.currentFertiliser()));
  sheetPage->pgDatiSchedaFert->setCurrentWidget(sheetPage->tsFertTitoli);
}

void FertiliserDataPagesView::onFilterApplied() {
  // Cleared before the move, so that row 0 is the first row of the whole new list and not of what
  // an old column filter lets through.
  dbGridFert->data().clearColumnFilters();
  // The first fertiliser of the list as it shows (by name) is the current
  // one, not the first row the engine returned.
  dbGridFert->moveToDataRow(0);
  dbGridFert->view()->scrollToTop();
  // The sheet follows the new list (it closes when the list is empty).
  if (pgDatiFert->currentWidget() == tsFertDatiScheda) showSheet();
  if (pgDatiFert->currentWidget() == tsFertTit) followList();
}

void FertiliserDataPagesView::onFilterReset() {
  data_.sheet.setActive(false);
  // If another page was showing, this runs pageChanged, which turns the sheet off once more. The
  // call above is still needed for the case where the list page is already current and no signal
  // comes.
  pgDatiFert->setCurrentWidget(tsFertDatiElenco);
  sbDatiFertFiltro->clear();
  sheetPage->hidePictograms();
}
