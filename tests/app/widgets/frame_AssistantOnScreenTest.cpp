// A new user (no settings file) starts the client on the demo archive,
// answers the login with the local server, plans two treatments on the vine
// in the assistant with mouse and keyboard, and exports the plan.
//
// Under an X server (xvfb-run, QT_QPA_PLATFORM=xcb) with VEK_SCREEN_DIR set,
// the screen and the workbook are kept in that folder for a look:
//   xvfb-run -a -s "-screen 0 1600x1000x24" env QT_QPA_PLATFORM=xcb \
//     VEK_SCREEN_DIR=/tmp/vek-screen ./test_app_widgets \
//     --gtest_filter='FrameAssistantOnScreen.*'
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "Common/widgets/DataGrid.h"
#include "app/widgets/TfrmMain.h"
#include "assistant/AssistantPageData.h"
#include "assistant/widgets/AssistantEntryPanel.h"
#include "assistant/widgets/AssistantPage.h"
#include "assistant/widgets/OptionalDateTimeEdit.h"
#include "assistant/widgets/PlanPage.h"
#include "assistant/widgets/WorkbookReader.h"
#include "data/TDM.h"
#include "data/TDmVek.h"
#include "data/tdm_ArchiveFixture.h"
#include "register/RegisterStore.h"
#include "support/TestSupport.h"
#include "windows/FileDialogSeam.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/ArchivePage.h"
#include "windows/widgets/LookupCombo.h"

namespace {

// A pick in a lookup list, as a click on its item does it.
void pick(LookupCombo *combo, const QString &text) {
  QCoreApplication::processEvents();  // lists reload when control returns
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  emit combo->activated(index);
}

// A name typed into a lookup that takes typing, confirmed with Enter.
void type(LookupCombo *combo, const QString &text) {
  QCoreApplication::processEvents();
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), text);
  QTest::keyClick(combo, Qt::Key_Return);
}

void typeNumber(QLineEdit *box, const QString &text) {
  box->clear();
  QTest::keyClicks(box, text);
  emit box->editingFinished();
}

}  // namespace

TEST(FrameAssistantOnScreen, ANewUserPlansTwoTreatmentsAndExportsThePlan) {
  if (!QFileInfo::exists(vektest::binDir() + "/rodavu.db")) GTEST_SKIP() << "no demo archive";
  tdmtest::UseDemoInstallation();
  QTemporaryDir home;
  std::vector<MessageRequest> messages;
  ScopedMessageHandler handler([&](MessageRequest &r) {
    messages.push_back(r);
    return false;
  });
  QStringList opened;
  SetShellOpenHandler([&](const QString &path) {
    opened << path;
    return true;
  });
  ScopedFileDialogHandler files([&](FileDialogRequest &r) {
    r.fileName = home.filePath(r.fileName);
    return true;
  });

  TDM dm(home.filePath("vekclient.ini"), vektest::uniqueConnectionName("screen"));
  dm.ProgramFolder = vektest::binDir();
  TDmVek dmVek(dm.ConnectionName());
  TfrmMain::StartHooks hooks;
  hooks.notice = [] { return true; };
  hooks.login = [&dm] {  // "OK" on the local server
    dm.SaveServerSettings(0, QString());
    return true;
  };
  TfrmMain window(dm, dmVek, {}, hooks);
  window.show();
  window.TimerAbilitaTimer();
  ASSERT_TRUE(window.Connected());
  // The plan alone, as without a register (the register's own flow is the
  // assistant's tests').
  window.ArchivePageOf<AssistantPage>()->registerLocation = [] {
    return std::optional<RegisterLocation>();
  };
  QTabBar *tabs = window.pgCtrlMain->tabBar();
  QTest::mouseClick(
      tabs, Qt::LeftButton, {},
      tabs->tabRect(window.pgCtrlMain->indexOf(window.Page("tsAssistente"))).center());
  ASSERT_EQ(window.pgCtrlMain->currentWidget()->objectName(), "tsAssistente");
  AssistantPage *page = window.ArchivePageOf<AssistantPage>();
  AssistantEntryPanel &panel = *page->panel;

  const struct {
    const char *product, *adversity;
    QDateTime when;
    const char *plots, *surface, *dose, *unit, *water;
  } treatments[] = {
      {"Vitesana Rame WG", "Peronospora della vite", QDateTime(QDate(2027, 4, 12), QTime(7, 30)),
       "Vigna alta", "2,5", "2", "kg/ha", "800"},
      {"Zolfovite 80 WG", "Oidio della vite", QDateTime(QDate(2027, 4, 26), QTime(18, 0)),
       "Vigna alta", "2,5", "7.5", "kg/ha", "1000"},
  };
  pick(panel.cxAssColtura, "Vite da vino");
  for (const auto &t : treatments) {
    type(panel.cxAssProdotto, t.product);
    ASSERT_FALSE(panel.cxAssProdotto->editValue().isEmpty()) << t.product;
    panel.cxAssAvversita->showPopup();
    panel.cxAssAvversita->hidePopup();
    pick(panel.cxAssAvversita, t.adversity);
    panel.edDataInizioPrev->setValue(t.when);
    panel.edAssAppezzamenti->setText(t.plots);
    typeNumber(panel.edAssSupHa, t.surface);
    typeNumber(panel.edDoseImp, t.dose);
    panel.cxAssUmDose->showPopup();
    panel.cxAssUmDose->hidePopup();
    pick(panel.cxAssUmDose, t.unit);
    typeNumber(panel.edVolAcqua, t.water);
    QTest::mouseClick(panel.btnAggiungiTratt, Qt::LeftButton);
  }
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();
  GridData &grid = page->plan->cxGridAssTratt->data();
  ASSERT_EQ(grid.rowCount(), 2);
  const auto cell = [&grid](int record, const char *field) {
    return grid.displayText(record,
                            grid.columns().indexOf(QStringLiteral("cxGridAssTratt") + field));
  };
  EXPECT_EQ(cell(0, "QUANTITA_TOT"), "5,00");
  EXPECT_EQ(cell(1, "QUANTITA_TOT"), "18,75");
  EXPECT_EQ(cell(0, "DATA_PRIMA_RACC"), "03/05/2027");
  EXPECT_EQ(cell(1, "DATA_PRIMA_RACC"), "01/05/2027");
  EXPECT_EQ(cell(1, "VOLUME_ACQUA_HA"), "1.000");

  const QString shots = qEnvironmentVariable("VEK_SCREEN_DIR");
  if (!shots.isEmpty()) {
    QDir().mkpath(shots);
    QTest::qWait(200);
    QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (screen.isNull()) screen = window.grab();
    screen.save(shots + "/assistente.png");
  }

  QToolButton *exportButton = qobject_cast<QToolButton *>(
      page->plan->barAssTratt->widgetForAction(page->actEsportaAssExcel));
  ASSERT_TRUE(exportButton);
  QTest::mouseClick(exportButton, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  const std::vector<asstest::SheetRow> rows = asstest::ReadFirstSheet(opened[0]);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0].text, "Vincoli");
  EXPECT_EQ(rows[1][5].text, "Vitesana Rame WG");
  EXPECT_EQ(rows[2][12], (asstest::SheetCell{"18.75", true}));
  if (!shots.isEmpty()) QFile::copy(opened[0], shots + "/" + QFileInfo(opened[0]).fileName());
  window.close();
  SetShellOpenHandler({});
}
