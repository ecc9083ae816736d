/*
 * Checks the main window from creation to close. Each test builds a Frame from the text of a
 * settings file, drives its window and compares what the frame recorded: calls for the order of
 * the dialogs, shown for the messages, opened for the paths. The settings choose the route:
 * without a server name the login comes first, with one the notice, and a failed connection leads
 * to an error and then the login. Options are written on close, so those tests close the window
 * and read the file back. Layout checks first resize the window and process events, because sizes
 * are settled only then.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "Common/IniFile.h"
#include "Common/widgets/DataGrid.h"
#include "app/widgets/OptionsPage.h"
#include "assistant/widgets/AssistantPage.h"
#include "frame_FrameFixture.h"
#include "products/widgets/ProductDataPagesView.h"
#include "products/widgets/ProductDosesPage.h"
#include "products/widgets/ProductFilterPanel.h"
#include "products/widgets/ProductPage.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/RadioGroup.h"

using frametest::Frame;
using Calls = std::vector<QString>;

TEST(FrameStart, WithoutServerNameTheLoginComesBeforeAnyNotice) {
  Frame frame("[Opzioni]\nTipoConsulta=1\n");
  // Creating the window must ask nothing here; the questions belong to the timer that show()
  // starts.
  EXPECT_TRUE(frame.calls.empty());
  frame.window->show();
  EXPECT_TRUE(frame.window->TimerAbilita.isActive());
  EXPECT_EQ(frame.window->TimerAbilita.interval(), 100);
  // Calls the timer's handler directly instead of waiting the 100 ms, so the test does not depend
  // on the event loop.
  frame.window->TimerAbilitaTimer();
  EXPECT_EQ(frame.calls, Calls{"login"});
  EXPECT_TRUE(frame.window->Terminated());
  EXPECT_FALSE(frame.window->isVisible());
  // Cancelling saved only what closing writes: the options.
  const IniFile saved(frame.settingsPath);
  // The file began with a single option, and closing writes all six. The one that was given keeps
  // its value.
  EXPECT_EQ(saved.keys("Opzioni").size(), 6);
  EXPECT_EQ(saved.value("Opzioni", "TipoConsulta"), "1");
  EXPECT_FALSE(saved.hasSection("Server"));
  EXPECT_FALSE(saved.hasSection("ASSISTENTE"));
}

TEST(FrameStart, WithAServerNameTheNoticeOpensAndRefusingEnds) {
  const QString settings = "[Server]\nTipoServer=0\nNomeServer=localhost\\RODAVU\n";
  Frame frame(settings, {}, /*noticeAnswer=*/false);
  frame.start();
  // Refusing the notice ends the program there: a login entry after it would mean that the refusal
  // was taken for a failed connection.
  EXPECT_EQ(frame.calls, Calls{"notice"});
  EXPECT_TRUE(frame.window->Terminated());
  EXPECT_FALSE(frame.window->Connected());
  const IniFile saved(frame.settingsPath);
  EXPECT_EQ(saved.keys("Server"), (QStringList{"TipoServer", "NomeServer"}));
  EXPECT_EQ(saved.value("Server", "NomeServer"), "localhost\\RODAVU");
  EXPECT_EQ(saved.keys("Opzioni").size(), 6);
  // The original text must survive unchanged at the head of the file, with the options added after
  // it, not just have equal values once parsed.
  EXPECT_TRUE(frame.settingsText().startsWith(settings));
}

TEST(FrameStart, AcceptingTheNoticeConnectsAndShowsThePages) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n");
  // The window is not shown yet, so isVisible() would be false whatever the state of the pages.
  // isVisibleTo() tells whether they were hidden on their own.
  EXPECT_FALSE(frame.window->pgCtrlMain->isVisibleTo(frame.window.get()));
  frame.start();
  EXPECT_EQ(frame.calls, Calls{"notice"});
  EXPECT_TRUE(frame.window->Connected());
  EXPECT_TRUE(frame.window->pgCtrlMain->isVisible());
  EXPECT_EQ(frame.window->windowTitle(),
            "VEK banca dati agrofarmaci e fertilizzanti - versione 2.9.9 - 05/03/2024");
  const auto title = [&](const char *name) {
    return frame.window->findChild<QLabel *>(name)->text();
  };
  // Titles are compared whole: the first starts with a space and the residue page has an empty
  // one.
  EXPECT_EQ(title("PanelPaTitolo"), " Banca dati sostanze");
  EXPECT_EQ(title("PanelPrTitolo"), "Prodotti fitosanitari");
  EXPECT_EQ(title("PanelLmrTitolo"), "");
  EXPECT_EQ(title("PanelFertTitolo"), "La banca dati dei fertilizzanti");
  EXPECT_EQ(title("PanelAssTitolo"), "Dati trattamenti");
  EXPECT_EQ(frame.window->pgCtrlMain->currentWidget()->objectName(), "tsSostanzeAttive");
  EXPECT_EQ(frame.dm->kProdotti.recordCount(), 1);
}

TEST(FrameStart, AnUnreachableServerShowsTheErrorThenTheLogin) {
  // With TipoServer=1 the connection is tried while the window is created: calls is read below
  // without any show() or start().
  Frame frame("[Server]\nTipoServer=1\nNomeServer=nomeserver\\RODAVU\n");
  // Stops the test before the indexed reads below if fewer than two calls were recorded.
  ASSERT_GE(frame.calls.size(), 2u);
  EXPECT_EQ(frame.calls[0], "Errore");
  EXPECT_FALSE(frame.shown[0].text.trimmed().isEmpty());
  // The connection error may carry details of the attempt, but the administrator password must not
  // reach the screen.
  EXPECT_FALSE(frame.shown[0].text.contains(InstallConfig::current().adminPassword));
  EXPECT_EQ(frame.calls[1], "login");
  // Cancelling the login at creation ends the program before the window
  // shows, and the options in the file stay as they were.
  EXPECT_TRUE(frame.window->Terminated());
  EXPECT_FALSE(IniFile(frame.settingsPath).hasSection("Opzioni"));
}

TEST(FrameStart, ConnectFailureInTheSequenceFallsBackToTheLogin) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n");
  // Replaces the connection after creation and before start(), so the failure falls inside the
  // sequence. The thrown text must reach the user unchanged.
  frame.window->Hooks().connect = [] { throw VekError("Server non raggiungibile"); };
  frame.start();
  // The notice has already been accepted when the connection fails, so it is not repeated before
  // the login.
  EXPECT_EQ(frame.calls, (Calls{"notice", "Errore", "login"}));
  EXPECT_EQ(frame.shown[0].text, "Server non raggiungibile");
  EXPECT_FALSE(frame.window->Connected());
  EXPECT_TRUE(frame.window->Terminated());
}

TEST(FrameOptions, CloudModeStartsTheGroupsOnTheFirstItemAndStillWritesThem) {
  Frame frame(
      "[Server]\nCloud=1\nNomeServer=localhost\\RODAVU\n[Opzioni]\nArchiviConsulta=1\n"
      "TipoEtic=1\nTipoConsulta=2\nFiltroAutoHide=1\nPathArchivi=/dati/vek/\n");
  OptionsPage *options = frame.window->Options;
  // The file holds 1, 1, 2 and 1 for these groups, but with Cloud=1 each starts at 0. The folder
  // is not subject to this and is read as stored.
  for (RadioGroup *group : {options->rgArchiviConsulta, options->rgTipoEtic,
                            options->rgTipoConsulta, options->rgFiltroAutoHide})
    EXPECT_EQ(group->itemIndex(), 0) << group->objectName().toStdString();
  EXPECT_EQ(options->edPathArchivi->text(), "/dati/vek/");
  frame.window->close();
  const IniFile saved(frame.settingsPath);
  // Closing writes what the groups show, so the values stored before are replaced by 0.
  for (const char *key : {"ArchiviConsulta", "TipoEtic", "TipoConsulta", "FiltroAutoHide"})
    EXPECT_EQ(saved.value("Opzioni", key), "0") << key;
}

TEST(FrameOptions, OptionsAreReadAtCreationAndWrittenOnClose) {
  Frame frame(
      "[Server]\nNomeServer=localhost\\RODAVU\n[Opzioni]\nArchiviConsulta=1\nTipoEtic=1\n"
      "FiltroAutoHide=1\nDiscDef=VEN\n");
  OptionsPage *options = frame.window->Options;
  // Checked before start(): reading the file must already have applied the effects of the options,
  // such as the unlocked folder and the hiding of the filters.
  EXPECT_EQ(options->rgArchiviConsulta->itemIndex(), 1);
  EXPECT_TRUE(options->edPathArchivi->isEnabled());
  EXPECT_FALSE(options->rgTipoEtic->isEnabled());
  EXPECT_TRUE(frame.window->Page("tsProdotti")->filterAutoHide());
  // PathArchivi is missing from this file, so the field takes its default, a folder below the
  // user's home.
  EXPECT_EQ(options->edPathArchivi->text(), QDir::homePath() + "/VEKData/");
  frame.start();
  // The file stores the code VEN and the box shows its description. This is looked at after
  // start(), once the archive is connected.
  EXPECT_EQ(options->cbDiscDef->currentText(), "Veneto");

  options->rgTipoConsulta->setItemIndex(2);
  options->edPathArchivi->setText("/home/vek/archivi/");
  options->cbDiscDef->clearValue();
  frame.window->close();
  const IniFile saved(frame.settingsPath);
  EXPECT_EQ(saved.value("Opzioni", "TipoConsulta"), "2");
  EXPECT_EQ(saved.value("Opzioni", "PathArchivi"), "/home/vek/archivi/");
  EXPECT_EQ(saved.value("Opzioni", "DiscDef"), "");
  // An option the test did not touch is written back with the value it was read with.
  EXPECT_EQ(saved.value("Opzioni", "ArchiviConsulta"), "1");
}

TEST(FrameOptions, ASettingsFileThatCannotBeWrittenDoesNotStopTheClose) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n");
  // The settings now live below a plain file: no folder, nothing writable.
  QFile blocker(frame.archive->folder() + "/bloccato");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  // The file stays on disk after this, and it must: a path that runs through a plain file cannot
  // be created.
  blocker.close();
  // Redirects the settings after creation, so the window has its options and only the writing on
  // close meets the impossible path.
  frame.dm->Settings().load(blocker.fileName() + "/vekclient.ini");
  frame.start();
  ASSERT_TRUE(frame.window->Connected());
  // close() returns true only when the window accepts it, so a failed write must not hold the
  // window open.
  EXPECT_TRUE(frame.window->close());
  EXPECT_FALSE(frame.window->isVisible());
}

TEST(FramePages, ElevenPagesInTabOrderWithTheirPanels) {
  // No settings and no start(): pages, panels and captions must exist before any connection.
  Frame frame("");
  QTabWidget *pages = frame.window->pgCtrlMain;
  const std::vector<std::pair<QString, QString>> expected = {
      {"tsSostanzeAttive", "Sostanze attive"},
      {"tsProdotti", "Prodotti commerciali"},
      {"tsLmr", "LMR: livelli massimi di residui"},
      {"tsDisciplinari", "Disciplinari"},
      {"tsFertilizzanti", "Fertilizzanti"},
      {"tsAssistente", "Assistente trattamenti"},
      {"tsBtnDisciplinari", "Link Disciplinari"},
      {"tsSocieta", "Società"},
      {"tsOpzioni", "Opzioni"},
      {"tsInfo", "Informazioni"},
      {"tsVEKby", "VEK by"}};
  // Stops on a different count, which keeps the indexes into expected within range. Other tests
  // click tabs by position, 6 for the links and 8 for the options, and rely on this order.
  ASSERT_EQ(pages->count(), int(expected.size()));
  for (int i = 0; i < pages->count(); ++i) {
    EXPECT_EQ(pages->widget(i)->objectName(), expected[size_t(i)].first);
    EXPECT_EQ(pages->tabText(i), expected[size_t(i)].second);
  }
  const std::vector<std::pair<QString, QString>> docks = {
      {"dpFiltroPa", "Filtro Sostanze Attive"},
      {"dpFiltroPr", "Filtro Prodotti"},
      {"dpFiltroLmr", "Filtro LMR"},
      {"dpFiltroDisc", "Filtro Disciplinari"},
      {"dpFiltroFert", "Filtro Fertilizzanti"},
      {"dpFiltroAss", "Inserimento Trattamenti"}};
  for (const auto &[name, title] : docks) {
    auto *dock = frame.window->findChild<QDockWidget *>(name);
    ASSERT_TRUE(dock) << name.toStdString();
    EXPECT_EQ(dock->windowTitle(), title);
  }
  QTabWidget *products = frame.window->findChild<QTabWidget *>("pgDatiPr");
  ASSERT_TRUE(products);
  EXPECT_EQ(products->tabText(0), "Elenco");
  EXPECT_EQ(products->tabText(2), "Dosi");
  EXPECT_TRUE(frame.window->findChild<QToolBar *>("barProdotti"));
  EXPECT_EQ(frame.window->findChild<QToolBar *>("barProdotti")->windowTitle(), "Prodotti");
}

TEST(FramePages, ActionsWithCaptionsAndShortcuts) {
  Frame frame("");
  struct Case {
    const char *name;
    const char *caption;
    QKeySequence keys;
  };
  const Case cases[] = {
      {"actConnettiServer", "Connetti Server", {}},
      {"actDisconnettiServer", "Disconnetti VEK Server", {}},
      {"actTest", "Test", QKeySequence("Ctrl+Alt+T")},
      {"actDuplicaRecord", "Duplica Record", QKeySequence("Shift+F4")},
      {"actSalvaQuery", "Salva Query", QKeySequence("Ctrl+Shift+Q")},
      {"actTutorial", "Tutorial", {}},
  };
  for (const Case &c : cases) {
    auto *action = frame.window->findChild<QAction *>(c.name);
    ASSERT_TRUE(action) << c.name;
    EXPECT_EQ(action->text(), c.caption);
    // An empty key sequence in the table means that the action must have no shortcut at all.
    EXPECT_EQ(action->shortcut(), c.keys) << c.name;
  }
  // The test action gives the window a fixed size, whatever it had before.
  frame.window->actTest->trigger();
  EXPECT_EQ(frame.window->size(), QSize(1024, 768));
}

TEST(FramePages, LinkDisciplinariOpensTheDocumentsAndNeverLeavesThePage) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n");
  frame.start();
  ASSERT_TRUE(frame.window->Connected());
  QTabWidget *pages = frame.window->pgCtrlMain;
  // Starts from a page other than the first, so that returning to it can be told from a fall back
  // to index 0.
  pages->setCurrentIndex(1);
  QTabBar *tabs = pages->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(6).center());
  EXPECT_EQ(pages->currentIndex(), 1);
  ASSERT_EQ(frame.opened.size(), 1);
  // A final slash of the publisher's address is cut before the path is added, so the expected
  // result has one slash there whether or not the setting ends with one.
  EXPECT_EQ(frame.opened[0], InstallConfig::current().publisherSite.chopped(
                                 InstallConfig::current().publisherSite.endsWith('/') ? 1 : 0) +
                                 "/disciplinari-di-produzione-integrata");

  frame.window->Options->rgArchiviConsulta->setItemIndex(1);
  frame.window->Options->edPathArchivi->setText("/home/vek/archivi");
  // No mouse event takes part here, so the return to the previous page must work for any change of
  // the current tab. The folder has no final slash and the opened path must still get one.
  pages->setCurrentIndex(6);  // from the keyboard
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(frame.opened.last(), "/home/vek/archivi/disciplinari");

  // After two returns an ordinary tab must still open its page.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(8).center());
  EXPECT_EQ(pages->currentWidget()->objectName(), "tsOpzioni");
}

TEST(FramePages, SaveQueryNeedsTheStaffWorkstation) {
  // Both workstations take the same steps. Without VEKPC=1 the action does nothing and says
  // nothing; with it the flag is set and an alert confirms it.
  for (const bool staff : {false, true}) {
    Frame frame(staff ? "[Server]\nVEKPC=1\n" : "");
    frame.window->actSalvaQuery->trigger();
    EXPECT_EQ(frame.window->SaveQueryFlag, staff);
    if (staff) {
      ASSERT_EQ(frame.shown.size(), 1u);
      EXPECT_EQ(frame.shown[0].kind, MessageKind::Alert);
      EXPECT_EQ(frame.shown[0].text, "Salva query attivato.");
    } else {
      EXPECT_TRUE(frame.shown.empty());
    }
  }
}

TEST(FramePages, CommandLineProductOpensItsSheetAfterConnecting) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n", {"12345"});
  EXPECT_EQ(frame.window->RegistrationNumber(), "12345");
  auto *products = frame.window->ArchivePageOf<ProductPage>();
  ASSERT_TRUE(products);
  QLineEdit *edRegPr = products->filter->edRegPr;
  QStringList steps;
  // Notes each action with the text of the box at that moment, so order and content are checked
  // together. Slots run in the order of connection, so this one runs after those connected while
  // the window was built. The action is captured by value because the loop variable ends with each
  // turn.
  for (QAction *action : {products->filter->actResetFiltroPr, products->filter->actApplicaFiltroPr})
    QObject::connect(action, &QAction::triggered,
                     [&, action] { steps << action->objectName() + ":" + edRegPr->text(); });
  // A leftover text makes the reset visible: "actResetFiltroPr:" with nothing after the colon
  // shows that the box had been emptied.
  edRegPr->setText("99");
  frame.window->show();  // the first show resets the filters, the box too
  EXPECT_EQ(steps, QStringList{"actResetFiltroPr:"});
  steps.clear();
  frame.window->TimerAbilitaTimer();
  // The number must be entered after the second reset and before the filter is applied; the other
  // way round the reset would erase it.
  EXPECT_EQ(steps, (QStringList{"actResetFiltroPr:", "actApplicaFiltroPr:12345"}));
  EXPECT_EQ(frame.window->pgCtrlMain->currentWidget(), &products->shell());
  EXPECT_EQ(products->shell().dataPages()->currentWidget()->objectName(), "tsPrDatiScheda");

  // A product argument of "0" counts as none, so no registration number is kept.
  Frame ignored("", {"0"});
  EXPECT_EQ(ignored.window->RegistrationNumber(), "");
}

TEST(FramePages, AssistantInspectorShowsTheStoredFlags) {
  Frame frame("[ASSISTENTE]\nFlDataTratt=0\nFlTipoAgr=1\n");
  frame.window->show();
  auto *assistant = frame.window->ArchivePageOf<AssistantPage>();
  ASSERT_TRUE(assistant);
  auto *inspector = frame.window->findChild<QTreeWidget *>("InsOptAss");
  ASSERT_TRUE(inspector);
  ASSERT_EQ(inspector->topLevelItemCount(), 1);
  QTreeWidgetItem *fields = inspector->topLevelItem(0);
  EXPECT_EQ(fields->text(0), "Campi da visualizzare");
  // The flags are addressed by position below: 0 is FlDataTratt, stored as 0, and 1 is FlTipoAgr,
  // stored as 1. The last, 18, is missing from the file and must start checked.
  ASSERT_EQ(fields->childCount(), 19);
  EXPECT_EQ(fields->child(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(fields->child(1)->checkState(0), Qt::Checked);
  EXPECT_EQ(fields->child(18)->checkState(0), Qt::Checked);
  // Unchecking an item must change the page's own flag at the same index, not just the tree.
  fields->child(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(assistant->flags()[1]);
  auto *pgCtrlAss = frame.window->findChild<QTabWidget *>("pgCtrlAss");
  ASSERT_TRUE(pgCtrlAss);
  // isHidden() reports that the bar itself was hidden, while isVisible() would also be false
  // merely because another page is in front. Without the bar, the button leads to the options.
  EXPECT_TRUE(pgCtrlAss->tabBar()->isHidden());
  frame.window->findChild<QAction *>("btnOpzioni")->trigger();
  EXPECT_EQ(pgCtrlAss->currentWidget()->objectName(), "tsOpzAss");
}

TEST(FramePages, PeriodColumnsOfThePagesGridsGetTheirCodes) {
  Frame frame("");
  frame.window->show();
  // The dose grid of the product page lists the reference periods.
  auto *products = frame.window->ArchivePageOf<ProductPage>();
  ASSERT_TRUE(products);
  DataGrid *doses = products->pages->dosesPage->dbGridPrDosi;
  // The order of the items counts as well as their number: the entry at index 3 must pair the code
  // D with "2 Anni".
  const GridComboItems &referenceItems = doses->column("dbGridPrDosiRIF_MAX_TRATT")->items;
  ASSERT_EQ(referenceItems.size(), 5u);
  EXPECT_EQ(referenceItems[3].value, "D");
  EXPECT_EQ(referenceItems[3].description, "2 Anni");
  // The treatment periods of the discipline grids.
  GridColumn period;
  // Fills a column that belongs to no grid, so the list of codes is tested without opening a
  // discipline page.
  FillCodeCombo(period, TDmVek::PeriodCodes());
  const GridComboItems &periodItems = period.items;
  ASSERT_EQ(periodItems.size(), 8u);
  EXPECT_EQ(periodItems[3].value, "T");
  EXPECT_EQ(periodItems[3].description, "Taglio");
}

TEST(FramePages, EveryTabOfTheWindowStaysInSightAt1200By800) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n");
  frame.start();
  ASSERT_TRUE(frame.window->Connected());
  // Clears a maximised state first, since such a window may not take the size asked for.
  frame.window->setWindowState(Qt::WindowNoState);
  frame.window->resize(1200, 800);
  QCoreApplication::processEvents();
  // A larger minimum would keep the window from shrinking to 1200, and the checks on the tabs
  // would then measure a wider one.
  EXPECT_LE(frame.window->minimumSizeHint().width(), 1200);
  const auto expectInSight = [](QTabWidget *control) {
    QTabBar *bar = control->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
      if (!bar->isTabVisible(i)) continue;  // a tab the page never shows
      // When tabs do not fit, some rectangles run past the bar. The tooltip must repeat the
      // caption, so that a shortened one can still be read.
      EXPECT_TRUE(bar->rect().contains(bar->tabRect(i)))
          << control->objectName().toStdString() << " " << i;
      EXPECT_EQ(bar->tabToolTip(i), bar->tabText(i)) << control->objectName().toStdString();
    }
  };
  expectInSight(frame.window->pgCtrlMain);
  // The data pages of each archive page, while it shows.
  int checked = 0;
  for (const char *page :
       {"tsSostanzeAttive", "tsProdotti", "tsLmr", "tsDisciplinari", "tsFertilizzanti"}) {
    ArchivePage *shell = frame.window->Page(page);
    // The page must be in front and its events processed before measuring, because pages behind it
    // may not have been laid out at this size.
    frame.window->pgCtrlMain->setCurrentWidget(shell);
    QCoreApplication::processEvents();
    expectInSight(shell->dataPages());
    // The tabs inside the data pages (a sheet's), each while its page shows.
    for (int i = 0; i < shell->dataPages()->count(); ++i) {
      shell->dataPages()->setCurrentIndex(i);
      QCoreApplication::processEvents();
      // The search finds tab controls at any depth, so the visibility test leaves out those whose
      // own page is not in front.
      for (QTabWidget *inner : shell->dataPages()->currentWidget()->findChildren<QTabWidget *>())
        if (inner->tabBar()->isVisible()) expectInSight(inner);
    }
    shell->dataPages()->setCurrentIndex(0);
    ++checked;
  }
  EXPECT_EQ(checked, 5);
}

TEST(FramePages, EveryFilterPanelFitsItsWidthAt1200By800) {
  Frame frame("[Server]\nNomeServer=localhost\\RODAVU\n");
  frame.start();
  ASSERT_TRUE(frame.window->Connected());
  frame.window->setWindowState(Qt::WindowNoState);
  frame.window->resize(1200, 800);
  int tabs = 0;
  for (const char *page :
       {"tsSostanzeAttive", "tsProdotti", "tsLmr", "tsDisciplinari", "tsFertilizzanti"}) {
    ArchivePage *shell = frame.window->Page(page);
    frame.window->pgCtrlMain->setCurrentWidget(shell);
    QCoreApplication::processEvents();
    auto *filterTabs = shell->filterDock()->findChild<QTabWidget *>();
    ASSERT_TRUE(filterTabs) << page;
    for (int i = 0; i < filterTabs->count(); ++i) {
      // Each filter tab must be a scroll area itself; a plain widget gives null here and stops the
      // test.
      auto *area = qobject_cast<QScrollArea *>(filterTabs->widget(i));
      ASSERT_TRUE(area) << page << " " << i;
      // Brought to the front before measuring, so that the viewport has its real width.
      filterTabs->setCurrentIndex(i);
      QCoreApplication::processEvents();
      // Content with a larger minimum than the viewport would need a sideways scroll bar, which a
      // filter panel must not have.
      EXPECT_LE(area->widget()->minimumSizeHint().width(), area->viewport()->width())
          << page << " " << area->objectName().toStdString();
      ++tabs;
    }
  }
  // Guards the loop: with few or no tabs found, the width checks would pass without having tested
  // much.
  EXPECT_GE(tabs, 8);
  // The assistant's entry form fits its panel too, without a sideways
  // scroll bar.
  frame.window->pgCtrlMain->setCurrentWidget(frame.window->Page("tsAssistente"));
  QCoreApplication::processEvents();
  auto *entry = frame.window->Page("tsAssistente")->findChild<QScrollArea *>("sbFiltroAss");
  ASSERT_TRUE(entry);
  // The same rule as for the filters: the minimum width of the form must fit in the visible part.
  EXPECT_LE(entry->widget()->minimumSizeHint().width(), entry->viewport()->width());
}
