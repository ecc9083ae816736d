#pragma once
// Archive pages as the main window builds them, for widget tests on the
// demo archive: each page in the shell of its own layout, then shown, its
// use tree built and its filter reset. With hand-offs on, work one page
// hands off is offered to the pages in the order they were added, as the
// main window does, and every page asking to be shown is recorded.
#include <QStringList>
#include <memory>
#include <vector>

#include "data/TDmVek.h"
#include "support/DemoDataModule.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/ArchivePageInterface.h"

namespace vektest {

class PageSet {
 public:
  explicit PageSet(DemoDataModule &archive)
      : dmVek_(archive.connectionName()), context_{archive.dm(), dmVek_, &saveQuery} {}

  // A page of the class, in a new shell (which owns it).
  template <class Page>
  Page *add() {
    shells_.push_back(std::make_unique<ArchivePage>(Page::ShellLayout()));
    auto *page = new Page(*shells_.back(), context_);
    pages_.push_back(page);
    return page;
  }

  enum class HandOffs { Off, On };
  void start(HandOffs handOffs) {
    for (ArchivePageInterface *page : pages_) {
      if (handOffs == HandOffs::On) {
        QObject::connect(page, &ArchivePageInterface::handOff, [this](const PageHandOff &work) {
          for (ArchivePageInterface *target : pages_)
            if (target->takeHandOff(work)) return;
        });
        QObject::connect(page, &ArchivePageInterface::showRequested,
                         [this, page] { shown << page->objectName(); });
      }
      page->windowShown();
      page->rebuildTree();
      page->resetFilter();
    }
  }

  bool saveQuery = false;  // the flag of "Salva Query"
  QStringList shown;       // object names of the pages asking to be shown

 private:
  TDmVek dmVek_;
  PageContext context_;
  std::vector<std::unique_ptr<ArchivePage>> shells_;
  std::vector<ArchivePageInterface *> pages_;
};

}  // namespace vektest
