// The update window against a real FTP server: progress, the outcome's
// message and "Interrompi" pressed at set points through the step hook.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <vector>

#include "Common/InstallConfig.h"
#include "archives/FtpTestServer.h"
#include "archives/widgets/TfrmAggArchivi.h"
#include "windows/MessageSeam.h"

using namespace archivetest;

namespace {

class AggArchiviTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ARCHIVETEST_REQUIRE_SERVER(server);
    InstallConfig::load(vektest::sourceDir() + "/config/vekinstall.conf").apply();
    for (const char *name :
         {"cataloghi/507236891.pdf", "cataloghi/ManualeVEK.pdf", "disciplinari/Veneto_2026.pdf",
          "disciplinari/Puglia_2026.pdf", "etichette1/12345.pdf", "etichette1/23456.pdf",
          "etichette1/34567.pdf"})
      server.put(QStringLiteral("/vek-archivi/") + name, MinimalPdf(name), Utc(2026, 3, 2));
  }

  // Presses "Interrompi" from the transfer's thread, as the user would in
  // the window's thread, and returns once the press has been handled.
  static void press(TfrmAggArchivi &window) {
    QMetaObject::invokeMethod(window.btnInterrompi, &QPushButton::click,
                              Qt::BlockingQueuedConnection);
  }

  FtpTestServer server;
  QTemporaryDir archive;
  std::vector<MessageRequest> shown;
  ScopedMessageHandler messages{[this](MessageRequest &r) {
    shown.push_back(r);
    return false;
  }};
};

}  // namespace

TEST_F(AggArchiviTest, ThreeRowsFollowTheUpdateAndTheEndIsAnnounced) {
  TfrmAggArchivi window(server.settings(), archive.path());
  EXPECT_EQ(window.windowTitle(),
            "Aggiornamento archivi da " + InstallConfig::current().publisherSite);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  for (QProgressBar *bar : {window.pbCataloghi, window.pbDisciplinari, window.pbEtichette})
    EXPECT_EQ(bar->value(), 0);
  for (QLabel *status : {window.lbStatoCat, window.lbStatoDisc, window.lbStatoEtic}) {
    EXPECT_TRUE(status->isHidden());
    EXPECT_EQ(status->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  }

  // While the second label is looked at, its row says so.
  QString during;
  bool visibleDuring = false;
  window.stepHook = [&](const ArchiveUpdateStep &step) {
    if (step.archive == 2 && step.file == 2 && step.received < 0)
      QMetaObject::invokeMethod(
          &window,
          [&] {
            during = window.lbStatoEtic->text();
            visibleDuring = window.lbStatoEtic->isVisible();
          },
          Qt::BlockingQueuedConnection);
  };
  const ArchiveUpdateResult result = window.execute();
  EXPECT_EQ(result.outcome, ArchiveUpdateOutcome::Completed);
  EXPECT_EQ(during, "File 2 di 3");
  EXPECT_TRUE(visibleDuring);
  EXPECT_EQ(window.pbCataloghi->maximum(), 2);
  EXPECT_EQ(window.pbCataloghi->value(), 2);
  EXPECT_EQ(window.pbEtichette->value(), 3);
  for (QLabel *status : {window.lbStatoCat, window.lbStatoDisc, window.lbStatoEtic})
    EXPECT_TRUE(status->isHidden());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, MessageKind::Information);
  EXPECT_EQ(shown[0].text, "Aggiornamento completato.");
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(QFileInfo(archive.filePath("etichette/34567.pdf")).isFile());
}

TEST_F(AggArchiviTest, InterrompiInTheSecondFolderStopsOnceAndTheNextUpdateFinishes) {
  TfrmAggArchivi window(server.settings(), archive.path());
  window.stepHook = [&](const ArchiveUpdateStep &step) {
    if (step.archive == 1 && step.file == 2 && step.received < 0) press(window);
  };
  EXPECT_EQ(window.execute().outcome, ArchiveUpdateOutcome::Interrupted);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, MessageKind::Warning);
  EXPECT_EQ(shown[0].caption, "Attenzione");
  EXPECT_EQ(shown[0].text, "Aggiornamento interrotto dall'utente.");
  EXPECT_EQ(window.pbCataloghi->value(), 2);
  EXPECT_EQ(window.pbDisciplinari->value(), 1);
  EXPECT_EQ(window.pbEtichette->value(), 0);
  EXPECT_EQ(QDir(archive.filePath("disciplinari")).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_TRUE(QDir(archive.filePath("etichette")).isEmpty());

  shown.clear();
  EXPECT_EQ(TfrmAggArchivi::Run(server.settings(), archive.path()).downloaded.size(), 4);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Aggiornamento completato.");
}

TEST_F(AggArchiviTest, InterrompiDuringALongFileStopsThatFile) {
  server.put("/vek-archivi/etichette1/23456.pdf", MinimalPdf("23456", 4 << 20), Utc(2026, 3, 2));
  TfrmAggArchivi window(server.settings(), archive.path());
  int presses = 0;
  window.stepHook = [&](const ArchiveUpdateStep &step) {
    if (step.archive == 2 && step.file == 2 && step.received > 0 && presses == 0) {
      ++presses;
      press(window);
    }
  };
  EXPECT_EQ(window.execute().outcome, ArchiveUpdateOutcome::Interrupted);
  EXPECT_EQ(presses, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Aggiornamento interrotto dall'utente.");
  EXPECT_EQ(QDir(archive.filePath("etichette")).entryList(QDir::Files | QDir::Hidden),
            QStringList{"12345.pdf"});
}

TEST_F(AggArchiviTest, AFailedConnectionShowsTheErrorAndClosesTheWindow) {
  FtpSettings wrong = server.settings();
  wrong.password = "Sbagliata-0000";
  TfrmAggArchivi window(wrong, archive.path());
  EXPECT_EQ(window.execute().outcome, ArchiveUpdateOutcome::ConnectionFailed);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Errore");
  EXPECT_EQ(shown[0].text, "Impossibile connettersi al sito " + wrong.address +
                               ".\r\nVerificare le impostazioni di accesso alle aree ftp.");
  EXPECT_FALSE(shown[0].text.contains(wrong.password));
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(QDir(archive.filePath("cataloghi")).isEmpty());
}
