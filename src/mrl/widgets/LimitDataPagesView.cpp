/*
 * Builds the three data pages and keeps them in step with the list. Filter signals, tab changes
 * and clicks on the grid's buttons arrive here; each one moves the list's current record or opens
 * or closes the sheet record. Both sheets share that one record, which follows the list's current
 * row, so the handlers must position the list before they open it. Database errors met while
 * opening a sheet end in a message box.
 */
#include "mrl/widgets/LimitDataPagesView.h"

#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeView>

#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "Common/widgets/DataGrid.h"
#include "mrl/LimitListGrid.h"
#include "mrl/LimitPageData.h"
#include "mrl/widgets/LimitFilterPanel.h"
#include "mrl/widgets/LimitSheetPages.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"
#include "windows/widgets/ArchiveIcons.h"
#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/PageControls.h"
#include "windows/widgets/TfrmInfo.h"

LimitDataPagesView::LimitDataPagesView(LimitPageData &data, LimitFilterPanel &filter,
                                       QTabWidget *pages, QStatusBar *sbDatiLmr, QObject *parent)
    : QObject(parent), pgDatiLmr(pages), data_(data) {
  setObjectName(QStringLiteral("LimitDataPagesView"));
  tsElencoLMR = DataPage(pgDatiLmr, QStringLiteral("tsElencoLMR"), QStringLiteral("Elenco LMR"));
  tsSchedaPV =
      DataPage(pgDatiLmr, QStringLiteral("tsSchedaPV"), QStringLiteral("Scheda Prodotto Vegetale"));
  tsSchedaLMR = DataPage(pgDatiLmr, QStringLiteral("tsSchedaLMR"), QStringLiteral("Scheda LMR"));

  dbGridLmr = new DataGrid(tsElencoLMR);
  dbGridLmr->setObjectName(QStringLiteral("dbGridLmr"));
  DefineLimitListColumns(dbGridLmr->data());
  dbGridLmr->setColumnImages(QStringLiteral("dbGridLmrBIOLOGICO"),
                             {QIcon(ArchiveIcons::Organic())});
  dbGridLmr->setColumnImages(
      QStringLiteral("dbGridLmrRevisioneEu"),
      {QIcon(ArchiveIcons::EuApproved()), QIcon(ArchiveIcons::EuNotApproved())});
  // The grid and the limit sheet work on the list owned by the page data, not on a copy, so the
  // data object has to outlive them.
  dbGridLmr->setTable(&data.qLmr);
  FillDataPage(tsElencoLMR, dbGridLmr);
  connect(dbGridLmr, &DataGrid::buttonClicked, this, &LimitDataPagesView::ellipsisClicked);

  plantProductSheet = new LimitPlantProductSheetPage(data.sheet, tsSchedaPV);
  FillDataPage(tsSchedaPV, plantProductSheet);
  limitSheet = new LimitSheetPage(data.sheet, data.qLmr, tsSchedaLMR);
  FillDataPage(tsSchedaLMR, limitSheet);
  const auto backToList = [this] { pgDatiLmr->setCurrentWidget(tsElencoLMR); };
  connect(plantProductSheet, &LimitPlantProductSheetPage::backToList, this, backToList);
  connect(limitSheet, &LimitSheetPage::backToList, this, backToList);

  sbDatiLmrFiltro = AddStatusText(sbDatiLmr, QStringLiteral("sbDatiLmrFiltro"));
  connect(&filter, &FilterPanelBase::statusTextChanged, sbDatiLmrFiltro, &QLabel::setText);

  filter.setListControls({dbGridLmr});
  connect(&data_, &LimitPageData::filterApplied, this, &LimitDataPagesView::onFilterApplied);
  connect(&data_, &LimitPageData::filterReset, this, &LimitDataPagesView::onFilterReset);
  // Connected last: adding the first tab already changes the current page, and pageChanged() must
  // not run before the pages and the grid exist.
  connect(pgDatiLmr, &QTabWidget::currentChanged, this, &LimitDataPagesView::pageChanged);
}

void LimitDataPagesView::ellipsisClicked(int record, const QString &column) {
  MemTable &list = data_.qLmr;
  // The click carries a record number, which is checked against the list as it is now before
  // anything is read from it.
  if (!list.isOpen() || record < 0 || record >= list.recordCount()) return;
  if (column == QLatin1String("dbGridLmrDecoPAd")) {
    // The text window is given the list but no record number, so the clicked record has to become
    // the current one first.
    list.moveTo(record);
    // The list cannot be changed: the window shows the note only.
    ShowTextField(QStringLiteral("NoteLMR"), list, QStringLiteral("Note LMR"), false, 200, 500);
    return;
  }
  // Here the record is passed along, so opening a document leaves the current row where it was.
  const QString document = LimitDocumentOf(list, record, column);
  if (!IsBlank(document)) OpenWithShell(document);
}

void LimitDataPagesView::pageChanged(int index) {
  // An index of -1, sent when no tab is left, gives a null page and matches neither branch.
  QWidget *page = pgDatiLmr->widget(index);
  try {
    if (page == tsElencoLMR)
      data_.sheet.setActive(false);
    else if (page == tsSchedaPV || page == tsSchedaLMR)
      showSheet();
  } catch (const VekError &error) {
    // The error stops here because Qt does not support exceptions that leave a slot.
    MsgErrore(error.message());
  }
}

void LimitDataPagesView::showSheet() {
  // A closed list has no current record to ask for, so isOpen() is tested first. An open list
  // without a current row also closes the sheet.
  const bool listed = data_.qLmr.isOpen() && data_.qLmr.currentRecord() >= 0;
  data_.sheet.setActive(listed, data_.currentSubstance(), data_.currentPlantProduct());
}

void LimitDataPagesView::onFilterApplied() {
  // Column filters left from the previous list would hide rows of the new one, and row 0 below
  // would then be the first of a narrowed view.
  dbGridLmr->data().clearColumnFilters();
  // The first row of the list as it shows (by substance name) is the
  // current one, not the first row the engine returned.
  dbGridLmr->moveToDataRow(0);
  dbGridLmr->view()->scrollToTop();
  QWidget *page = pgDatiLmr->currentWidget();
  // Applying a filter does not change the tab, so pageChanged() does not run and a visible sheet
  // would keep the record of the old list.
  if (page == tsSchedaPV || page == tsSchedaLMR) {
    try {
      showSheet();
    } catch (const VekError &error) {
      MsgErrore(error.message());
    }
  }
}

void LimitDataPagesView::onFilterReset() {
  // Closed explicitly because the tab change below sends no signal when the list page is already
  // in front.
  data_.sheet.setActive(false);
  pgDatiLmr->setCurrentWidget(tsElencoLMR);
  sbDatiLmrFiltro->clear();
}
