#include "windows/widgets/ArchivePageInterface.h"

#include <QAction>
#include <QTabWidget>

#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/FilterPanelBase.h"

ArchivePageInterface::ArchivePageInterface(ArchivePage &shell) : QObject(&shell), shell_(shell) {}

void ArchivePageInterface::installFilterPanel(FilterPanelBase *panel, const PageContext &context) {
  panel_ = panel;
  shell_.setFilterPanel(panel);
  panel->setSaveQueryFlag(context.saveQueryFlag);
}

void ArchivePageInterface::resetFilter() {
  if (panel_) panel_->resetAction()->trigger();
}

void ArchivePageInterface::setConsultationMode(int mode) {
  if (panel_) panel_->setConsultationMode(mode);
}

void ArchivePageInterface::windowShown() {
  shell_.dataPages()->setCurrentIndex(0);
  if (panel_) panel_->filterTabs()->setCurrentIndex(0);
}
