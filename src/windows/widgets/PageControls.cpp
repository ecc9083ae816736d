#include "windows/widgets/PageControls.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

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
}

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
  splitter->setSizes({220, 800});
  auto *layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
}
