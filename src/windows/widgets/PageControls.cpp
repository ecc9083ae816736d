#include "windows/widgets/PageControls.h"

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
