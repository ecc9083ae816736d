#include "windows/widgets/PageControls.h"

#include <QTabBar>
#include <QTabWidget>

void HideTabs(QTabWidget *pageControl) {
  if (!pageControl) return;
  pageControl->setDocumentMode(true);
  // Visiting every page lets each one lay itself out once, as a page shown
  // by its tab would.
  for (int i = 0; i < pageControl->count(); ++i) pageControl->setCurrentIndex(i);
  pageControl->tabBar()->hide();
}
