#include "windows/widgets/PageControls.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "Common/GridLayout.h"
#include "Common/widgets/DataGrid.h"
#include "windows/MessageSeam.h"

void HideTabs(QTabWidget *pageControl) {
  if (!pageControl) return;
  pageControl->setDocumentMode(true);
  // Visiting every page lets each one lay itself out once, as a page shown
  // by its tab would.
  for (int i = 0; i < pageControl->count(); ++i) pageControl->setCurrentIndex(i);
  pageControl->tabBar()->hide();
}

QWidget *DataPage(QTabWidget *pageControl, const QString &name, const QString &caption) {
  if (QWidget *page = pageControl->findChild<QWidget *>(name)) return page;
  auto *page = new QWidget(pageControl);
  page->setObjectName(name);
  new QVBoxLayout(page);
  pageControl->addTab(page, caption);
  return page;
}

void FillDataPage(QWidget *page, QWidget *content) {
  QLayout *layout = page->layout();
  if (!layout) layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  // What a list's grid meets on its own (a part of a long list that could
  // not be read) reaches the user as every error of the page does.
  if (auto *grid = qobject_cast<DataGrid *>(content))
    QObject::connect(grid, &DataGrid::errorOccurred, grid,
                     [](const QString &message) { MsgErrore(message); });
}

namespace {

// The columns of the sheet's list, together.
constexpr int kSheetListWidth = 170;
// A list column is never made narrower than this.
constexpr int kNarrowestListColumn = 80;

}  // namespace

void LayOutSheetPage(QWidget *page, QWidget *list, QWidget *detail, QLayout *detailLeft,
                     QWidget *summary) {
  auto *detailLayout = new QHBoxLayout(detail);
  detailLayout->setContentsMargins(4, 4, 4, 4);
  detailLayout->addLayout(detailLeft, 1);
  detailLayout->addWidget(summary);
  auto *splitter = new QSplitter(Qt::Horizontal, page);
  splitter->addWidget(list);
  splitter->addWidget(detail);
  splitter->setStretchFactor(1, 1);
  // The list keeps room for its columns (a name, whole or nearly): the
  // detail beside it is the part that gives way. Columns wider than the
  // list's share of a 1200-pixel window give up the difference from the
  // widest one, so that the detail beside them still shows whole.
  int listWidth = kSheetListWidth;
  if (auto *grid = qobject_cast<DataGrid *>(list)) {
    GridData &data = grid->data();
    const int excess = GridVisibleWidth(data) - kSheetListWidth;
    GridColumn *widest = nullptr;
    for (int i = 0; i < data.columnCount(); ++i)
      if (data.isShown(i) && (!widest || data.columns().at(i).width > widest->width))
        widest = &data.columns().at(i);
    if (excess > 0 && widest && widest->width - excess >= kNarrowestListColumn) {
      widest->width -= excess;
      data.updateColumns();
    }
    const QTreeView *view = grid->view();
    listWidth = GridVisibleWidth(data) + 2 * view->frameWidth() +
                view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  }
  list->setMinimumWidth(listWidth);
  splitter->setCollapsible(0, false);
  splitter->setSizes({listWidth, 800});
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
}

void KeepTabsInSight(QTabWidget *pageControl) {
  pageControl->setUsesScrollButtons(false);
  pageControl->setElideMode(Qt::ElideRight);
  for (int i = 0; i < pageControl->count(); ++i)
    pageControl->setTabToolTip(i, pageControl->tabText(i));
}
