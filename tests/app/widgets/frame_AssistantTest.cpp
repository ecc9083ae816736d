// The assistant page inside the main window: its column flags and grid
// layout go through the settings file and come back at the next start;
// cloud mode keeps no layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "Common/IniFile.h"
#include "Common/widgets/DataGrid.h"
#include "assistant/AssistantPageData.h"
#include "assistant/widgets/AssistantPage.h"
#include "assistant/widgets/ColumnOptionsPage.h"
#include "assistant/widgets/PlanPage.h"
#include "frame_FrameFixture.h"
#include "windows/widgets/ArchivePage.h"

using frametest::Frame;

namespace {

const char *const kServer = "[Server]\nNomeServer=localhost\\RODAVU\n";

AssistantPage *assistantOf(TfrmMain &window) {
  return window.ArchivePageOf<AssistantPage>();
}

void showAssistant(TfrmMain &window) {
  window.pgCtrlMain->setCurrentWidget(window.Page("tsAssistente"));
}

}  // namespace

TEST(FrameAssistant, FlagsAndLayoutSurviveARestartThroughTheSettingsFile) {
  Frame frame(kServer);
  frame.start();
  ASSERT_TRUE(frame.window->Connected());
  AssistantPage *assistant = assistantOf(*frame.window);
  ASSERT_TRUE(assistant);
  showAssistant(*frame.window);
  ASSERT_TRUE(assistant->data->tmpAssTratt.isOpen());

  // "Note" off, "Tipo di Agricoltura" on, saved; a column moved and widened.
  assistant->btnOpzioni->trigger();
  QTreeWidgetItem *fields = assistant->options->InsOptAss->topLevelItem(0);
  fields->child(13)->setCheckState(0, Qt::Unchecked);
  fields->child(18)->setCheckState(0, Qt::Checked);
  assistant->options->btnSalvaAss->click();
  GridData &grid = assistant->plan->cxGridAssTratt->data();
  grid.moveColumn("cxGridAssTrattIS", 1);
  grid.setColumnWidth("cxGridAssTrattAPPEZZAMENTI", 222);
  frame.window->close();  // on the assistant page

  const IniFile saved(frame.settingsPath);
  EXPECT_EQ(saved.value("ASSISTENTE", "FlNote"), "0");
  EXPECT_EQ(saved.value("ASSISTENTE", "FlTipoAgr"), "1");
  EXPECT_TRUE(saved.value("ASSISTENTE", "Colonne").contains("cxGridAssTrattIS=1,-1;"));
  EXPECT_TRUE(
      saved.value("ASSISTENTE", "Colonne_width").contains("cxGridAssTrattAPPEZZAMENTI=222;"));

  // The next start reads them back.
  TDM dm(frame.settingsPath, vektest::uniqueConnectionName("restart"));
  dm.ProgramFolder = frame.archive->folder();
  TDmVek dmVek(dm.ConnectionName());
  TfrmMain::StartHooks hooks;
  hooks.notice = [] { return true; };
  hooks.login = [] { return false; };
  TfrmMain again(dm, dmVek, {}, hooks);
  again.show();
  again.TimerAbilitaTimer();
  ASSERT_TRUE(again.Connected());
  AssistantPage *next = assistantOf(again);
  EXPECT_FALSE(next->flags()[13]);
  EXPECT_TRUE(next->flags()[18]);
  EXPECT_EQ(next->options->InsOptAss->topLevelItem(0)->child(18)->checkState(0), Qt::Checked);
  showAssistant(again);
  GridData &restored = next->plan->cxGridAssTratt->data();
  EXPECT_FALSE(restored.column("cxGridAssTrattNOTE")->visible);
  EXPECT_TRUE(restored.column("cxGridAssTrattTIPO_AGR")->visible);
  EXPECT_EQ(restored.columns().position(restored.columns().indexOf("cxGridAssTrattIS")), 1);
  EXPECT_EQ(restored.column("cxGridAssTrattAPPEZZAMENTI")->width, 222);
  again.close();
}

TEST(FrameAssistant, CloudModeStoresNoLayout) {
  Frame frame(QString(kServer) + "Cloud=1\n");
  frame.start();
  ASSERT_TRUE(frame.window->Connected());
  showAssistant(*frame.window);
  assistantOf(*frame.window)
      ->plan->cxGridAssTratt->data()
      .setColumnWidth("cxGridAssTrattNOTE", 333);
  frame.window->pgCtrlMain->setCurrentWidget(frame.window->Page("tsProdotti"));
  showAssistant(*frame.window);
  frame.window->close();
  const IniFile saved(frame.settingsPath);
  EXPECT_FALSE(saved.contains("ASSISTENTE", "Colonne"));
  EXPECT_FALSE(saved.contains("ASSISTENTE", "Colonne_width"));
  // The column flags still apply: FlTipoAgr is off by default.
  EXPECT_FALSE(assistantOf(*frame.window)
                   ->plan->cxGridAssTratt->data()
                   .column("cxGridAssTrattTIPO_AGR")
                   ->visible);
}
