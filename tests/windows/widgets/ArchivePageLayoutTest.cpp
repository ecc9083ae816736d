// The frame of an archive page at 1200 x 800: the filter panel opens at one
// width whatever its content asks for and keeps it while the data pages
// change, and a long page title never widens the page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/MemTable.h"
#include "Common/widgets/DataGrid.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/ElidedLabel.h"
#include "windows/widgets/FilterPanelBase.h"
#include "windows/widgets/PageControls.h"

namespace {

ArchivePageSpec pageSpec() {
  return {"tsProva",       "Prova",        "Prova",
          "dpFiltroProva", "Filtro Prova", "dpDatiProva",
          "PanelTitolo",   "pgDatiProva",  {{"tsElenco", "Elenco"}, {"tsScheda", "Scheda"}}};
}

// A filter panel whose list asks for more width than a panel has.
class WideFilterPanel : public FilterPanelBase {
 public:
  WideFilterPanel()
      : FilterPanelBase({"WideFilterPanel", "actApplicaFiltroWf", "actResetFiltroWf",
                         "btnApplicaFiltroWf", "btnResetWf", "pgFiltroWf"}) {
    auto *tab = new QWidget;
    auto *combo = new QComboBox(tab);
    combo->addItem(QString(90, QLatin1Char('x')));
    (new QVBoxLayout(tab))->addWidget(combo);
    addFilterTab(tab, "tsPrincipale", "Principale");
  }

 protected:
  FilterRunOutcome runFilter(bool &) override { return FilterRunOutcome::NoFilter; }
  void resetFilter() override {}
};

// A control that asks for more width than a panel has.
class WideWidget : public QWidget {
 public:
  explicit WideWidget(int width) : width_(width) {}
  QSize sizeHint() const override { return {width_, 100}; }
  QSize minimumSizeHint() const override { return {width_, 100}; }

 private:
  int width_;
};

}  // namespace

TEST(ArchivePageLayout, TheFilterPanelKeepsItsWidthWhenAWideSheetShows) {
  ArchivePage page(pageSpec());
  page.setFilterPanel(new WideFilterPanel);
  // The sheet holds more than the page has room for beside the panel.
  page.dataPage("tsScheda")->layout()->addWidget(new WideWidget(1100));
  page.resize(1200, 800);
  page.show();
  QCoreApplication::processEvents();
  const int opened = page.filterDock()->width();
  EXPECT_GE(opened, 300);
  EXPECT_LE(opened, 360);

  for (int round = 0; round < 2; ++round) {
    page.dataPages()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.filterDock()->width(), opened);
    page.dataPages()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.filterDock()->width(), opened);
  }
  EXPECT_EQ(page.width(), 1200);
}

TEST(ArchivePageLayout, AnEntryFormKeepsTheWidthItAsksForAcrossPageChanges) {
  ArchivePage page(pageSpec());
  page.setFilterPanel(new WideWidget(450));
  page.dataPage("tsScheda")->layout()->addWidget(new WideWidget(1100));
  page.resize(1200, 800);
  page.show();
  QCoreApplication::processEvents();
  const int opened = page.filterDock()->width();
  EXPECT_GE(opened, 450);
  page.dataPages()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(page.filterDock()->width(), opened);
}

TEST(ArchivePageLayout, ALongTitleIsCutAndNeverWidensThePage) {
  ArchivePage page(pageSpec());
  page.setFilterPanel(new QWidget);
  page.resize(1200, 800);
  page.show();
  auto *title = qobject_cast<ElidedLabel *>(page.titlePanel());
  ASSERT_NE(title, nullptr);
  title->setText(QString(3000, QLatin1Char('t')));
  QCoreApplication::processEvents();
  EXPECT_EQ(page.width(), 1200);
  EXPECT_LT(page.minimumSizeHint().width(), 1200);
  EXPECT_TRUE(title->shownText().endsWith(QStringLiteral("…")));
  EXPECT_EQ(title->effectiveToolTip(), title->text());
}

// A grid on a data page shows what it meets on its own (a part of a long
// list that could not be read) as an error message.
TEST(ArchivePageLayout, AGridOnADataPageShowsItsOwnErrors) {
  QWidget page;
  MemTable list(QStringLiteral("qLista"));
  auto *grid = new DataGrid;
  grid->setTable(&list);
  FillDataPage(&page, grid);
  QList<MessageRequest> shown;
  const MessageHandler previous = SetMessageHandler([&shown](MessageRequest &request) {
    shown << request;
    return false;
  });
  emit list.loadFailed(QStringLiteral("qLista: errore nella query: disco pieno"));
  SetMessageHandler(previous);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].kind, MessageKind::Error);
  EXPECT_EQ(shown[0].text, QStringLiteral("qLista: errore nella query: disco pieno"));
}
