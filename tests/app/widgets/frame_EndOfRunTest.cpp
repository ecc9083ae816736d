// How a run ends: termination signals and the end of the session close the
// main window the normal way (options written); a start on a damaged
// archive says what is wrong and where, and the run ends with a failure
// status.
#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "Common/ClientExitStatus.h"
#include "Common/IniFile.h"
#include "Common/widgets/MainWindowCloser.h"
#include "app/widgets/OptionsPage.h"
#include "frame_FrameFixture.h"
#include "windows/widgets/RadioGroup.h"

using frametest::Frame;

namespace {

const QString kConnected = QStringLiteral("[Server]\nNomeServer=localhost\\RODAVU\n");

QByteArray fileBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(FrameEndOfRun, TerminationSignalsCloseTheWindowAndWriteTheOptions) {
  for (const int signalNumber : TerminationSignals::kSignals) {
    Frame frame(kConnected);
    frame.start();
    ASSERT_TRUE(frame.window->Connected());
    frame.window->Options->rgTipoConsulta->setItemIndex(2);
    MainWindowCloser closer(*frame.window);
    std::raise(signalNumber);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.window->isVisible(); }, 5000)) << signalNumber;
    EXPECT_EQ(IniFile(frame.settingsPath).value("Opzioni", "TipoConsulta"), "2") << signalNumber;
  }
}

// The settings file of a Windows installation (Windows-1252, CRLF) with
// every option and the window's place already written: a run closed by
// SIGTERM without a change leaves it byte for byte.
TEST(FrameEndOfRun, UntouchedWindowsSettingsFileSurvivesTheClose) {
  const QString options = QStringLiteral(
      "[Opzioni]\nArchiviConsulta=1\nPathArchivi=C:\\VEKData\\Attività\\\nTipoConsulta=1\n"
      "FiltroAutoHide=0\nDiscDef=VEN\nTipoEtic=0\n[Finestra]\nPosizione=10,20,1200,800\n"
      "Massimizzata=0\n");
  Frame frame(kConnected + options);
  const QByteArray windowsBytes =
      "[Server]\r\nNomeServer=localhost\\RODAVU\r\n[Opzioni]\r\nArchiviConsulta=1\r\n"
      "PathArchivi=C:\\VEKData\\Attivit\xE0\\\r\nTipoConsulta=1\r\nFiltroAutoHide=0\r\n"
      "DiscDef=VEN\r\nTipoEtic=0\r\n[Finestra]\r\nPosizione=10,20,1200,800\r\n"
      "Massimizzata=0\r\n";
  {
    QFile file(frame.settingsPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(windowsBytes);
  }
  frame.dm->Settings().load(frame.settingsPath);
  frame.start();
  ASSERT_TRUE(frame.window->Connected());
  MainWindowCloser closer(*frame.window);
  std::raise(SIGTERM);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.window->isVisible(); }, 5000));
  EXPECT_EQ(fileBytes(frame.settingsPath), windowsBytes);
}

// The application told to quit with the window still open (the session
// ending) closes the window before its event loop returns.
TEST(FrameEndOfRun, QuittingClosesTheWindowFirst) {
  Frame frame(kConnected);
  frame.start();
  frame.window->Options->rgTipoConsulta->setItemIndex(1);
  MainWindowCloser closer(*frame.window);
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
  EXPECT_FALSE(frame.window->isVisible());
  EXPECT_EQ(IniFile(frame.settingsPath).value("Opzioni", "TipoConsulta"), "1");
}

// A request while a modal dialog is open (the notice, the login) still
// closes the window and ends the run: the dialog cannot keep it going.
TEST(FrameEndOfRun, ARequestDuringAModalDialogEndsTheRun) {
  Frame frame(kConnected);
  frame.start();
  frame.window->Options->rgTipoConsulta->setItemIndex(2);
  MainWindowCloser closer(*frame.window);
  QDialog dialog(frame.window.get());
  int dialogResult = -1;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    dialogResult = dialog.exec();
  });
  QTimer safety;
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, qApp, &QCoreApplication::quit);
  safety.start(10000);
  QElapsedTimer elapsed;
  elapsed.start();
  QCoreApplication::exec();
  EXPECT_LT(elapsed.elapsed(), 5000);
  EXPECT_EQ(dialogResult, QDialog::Rejected);
  EXPECT_FALSE(frame.window->isVisible());
  EXPECT_EQ(IniFile(frame.settingsPath).value("Opzioni", "TipoConsulta"), "2");
}

// A start on an archive cut short: the error names the problem, the file and
// the remedy; cancelling the login then ends a run whose status is a
// failure. Repairing the archive before answering the login connects and
// the run ends normally.
TEST(FrameEndOfRun, DamagedArchiveAtStartShowsTheRemedyAndFailsTheRun) {
  for (const bool repaired : {false, true}) {
    tdmtest::UseDemoInstallation();
    tdmtest::ArchiveFixture archive(frametest::archiveRows());
    ASSERT_TRUE(archive.error().isEmpty());
    const QByteArray whole = fileBytes(archive.path());
    {
      QFile file(archive.path());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(whole.left(whole.size() / 2));
    }
    std::vector<MessageRequest> shown;
    ScopedMessageHandler messages([&](MessageRequest &r) {
      shown.push_back(r);
      return false;
    });
    TDM dm(archive.folder() + "/vekclient.ini", vektest::uniqueConnectionName("damaged"));
    dm.ProgramFolder = archive.folder();
    TDmVek dmVek(dm.ConnectionName());
    ClientExitStatus exitStatus;
    TfrmMain::StartHooks hooks;
    hooks.notice = [] { return true; };
    hooks.login = [&] {
      if (!repaired) return false;
      QFile file(archive.path());
      file.open(QIODevice::WriteOnly | QIODevice::Truncate);
      file.write(whole);
      return true;
    };
    hooks.connect = exitStatus.watch([&dm] { dm.ConnectAndOpen(); });
    TfrmMain window(dm, dmVek, {}, hooks);

    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].kind, MessageKind::Error);
    EXPECT_TRUE(shown[0].text.startsWith("Archivio danneggiato: " + archive.path()))
        << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.endsWith("Eseguire l'aggiornamento del database."))
        << shown[0].text.toStdString();
    EXPECT_FALSE(shown[0].text.contains("malformed"));
    EXPECT_EQ(window.Terminated(), !repaired);
    EXPECT_EQ(window.Connected(), repaired);
    EXPECT_EQ(exitStatus.status(0), repaired ? 0 : ClientExitStatus::kFailedStart);
  }
}
