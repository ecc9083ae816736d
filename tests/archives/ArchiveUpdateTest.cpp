// The archive update against a real FTP server on this machine.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <functional>

#include "FtpTestServer.h"
#include "archives/ArchiveFolders.h"
#include "archives/ArchiveUpdate.h"

using namespace archivetest;
using O = ArchiveUpdateOutcome;

namespace {

// Records what the update tells and can act at a set step.
struct Recorder : ArchiveUpdateObserver {
  QList<QPair<int, int>> started;  // archive, count
  int filesDone = 0;
  std::function<void(const ArchiveUpdateStep &)> atFile;
  std::function<void(const ArchiveUpdateStep &)> atPiece;
  void archiveStarted(int archive, int count) override { started.append({archive, count}); }
  void fileStarting(const ArchiveUpdateStep &step) override {
    if (atFile) atFile(step);
  }
  void transferProgress(const ArchiveUpdateStep &step) override {
    if (atPiece) atPiece(step);
  }
  void fileDone(const ArchiveUpdateStep &) override { ++filesDone; }
};

// Every file under a folder, relative to it, sorted.
QStringList filesUnder(const QString &folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
  files.sort();
  return files;
}

// The publisher's three folders: PDFs with their times, and what is not a
// PDF document.
class ArchiveUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ARCHIVETEST_REQUIRE_SERVER(server);
    put("/vek-archivi/cataloghi/507236891.pdf", 2);
    put("/vek-archivi/cataloghi/ManualeVEK.pdf", 3);
    put("/vek-archivi/cataloghi/leggimi.txt", 3);
    put("/vek-archivi/disciplinari/Veneto_2026.pdf", 4);
    put("/vek-archivi/disciplinari/Puglia_2026.pdf", 5);
    put("/vek-archivi/etichette1/12345.pdf", 6);
    put("/vek-archivi/etichette1/23456.pdf", 7);
    put("/vek-archivi/etichette1/34567.pdf", 8);
  }

  void put(const QString &remote, int day, int padding = 0) {
    server.put(remote, MinimalPdf(QFileInfo(remote).fileName(), padding), Utc(2026, 3, day));
  }

  ArchiveUpdateResult update(Recorder &recorder, FtpSettings settings) {
    ArchiveUpdate run(std::move(settings), archive.path());
    return run.run(recorder);
  }
  ArchiveUpdateResult update(Recorder &recorder) { return update(recorder, server.settings()); }
  ArchiveUpdateResult update() {
    Recorder recorder;
    return update(recorder);
  }

  QString local(const QString &relative) const { return archive.filePath(relative); }

  const QStringList everything = {"cataloghi/507236891.pdf",      "cataloghi/ManualeVEK.pdf",
                                  "disciplinari/Puglia_2026.pdf", "disciplinari/Veneto_2026.pdf",
                                  "etichette/12345.pdf",          "etichette/23456.pdf",
                                  "etichette/34567.pdf"};

  FtpTestServer server;
  QTemporaryDir archive;
};

}  // namespace

TEST_F(ArchiveUpdateTest, FirstUpdateCopiesEveryPdfAndOnlyPdfsWithTheServersTimes) {
  Recorder recorder;
  const ArchiveUpdateResult result = update(recorder);
  EXPECT_EQ(result.outcome, O::Completed);
  EXPECT_EQ(result.message, "Aggiornamento completato.");
  EXPECT_EQ(filesUnder(archive.path()), everything);
  EXPECT_EQ(result.downloaded.size(), everything.size());
  EXPECT_EQ(recorder.started, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 3}}));
  // The very bytes and the server's time (UTC), in the folders the
  // openers read.
  EXPECT_EQ(ReadFile(local("etichette/23456.pdf")), MinimalPdf("23456.pdf"));
  EXPECT_EQ(QFileInfo(local("etichette/23456.pdf")).lastModified().toUTC(), Utc(2026, 3, 7));
  EXPECT_EQ(LocalArchiveFolder(archive.path(), LabelsFolderName()), local("etichette/"));
}

TEST_F(ArchiveUpdateTest, SecondUpdateCopiesNothing) {
  ASSERT_EQ(update().outcome, O::Completed);
  const ArchiveUpdateResult again = update();
  EXPECT_EQ(again.outcome, O::Completed);
  EXPECT_TRUE(again.downloaded.isEmpty()) << again.downloaded.join(' ').toStdString();
}

TEST_F(ArchiveUpdateTest, ANewerServerFileReplacesTheCopyAndAnOlderOneDoesNot) {
  ASSERT_EQ(update().outcome, O::Completed);
  // Newer on the server by one second; and a changed file with an older
  // time than the local copy.
  server.put("/vek-archivi/etichette1/12345.pdf", MinimalPdf("12345 ed. 2"),
             Utc(2026, 3, 6).addSecs(1));
  server.put("/vek-archivi/disciplinari/Puglia_2026.pdf", MinimalPdf("Puglia vecchio"),
             Utc(2026, 2, 1));
  const ArchiveUpdateResult result = update();
  EXPECT_EQ(result.outcome, O::Completed);
  EXPECT_EQ(result.downloaded, QStringList{local("etichette/12345.pdf")});
  EXPECT_EQ(ReadFile(local("etichette/12345.pdf")), MinimalPdf("12345 ed. 2"));
  EXPECT_EQ(ReadFile(local("disciplinari/Puglia_2026.pdf")), MinimalPdf("Puglia_2026.pdf"));
}

TEST_F(ArchiveUpdateTest, InterruptInTheSecondFolderLeavesCompleteFilesAndTheNextUpdateFinishes) {
  ArchiveUpdate run(server.settings(), archive.path());
  Recorder recorder;
  int interruptions = 0;
  recorder.atFile = [&](const ArchiveUpdateStep &step) {
    if (step.archive == 1 && step.file == 2) {
      run.interrupt();
      ++interruptions;
    }
  };
  const ArchiveUpdateResult stopped = run.run(recorder);
  EXPECT_EQ(stopped.outcome, O::Interrupted);
  EXPECT_EQ(stopped.message, "Aggiornamento interrotto dall'utente.");
  EXPECT_EQ(interruptions, 1);
  // Catalogues complete, one rule document, no label, nothing partial.
  EXPECT_EQ(filesUnder(archive.path()),
            (QStringList{"cataloghi/507236891.pdf", "cataloghi/ManualeVEK.pdf",
                         "disciplinari/Puglia_2026.pdf"}));
  for (const QString &file : filesUnder(archive.path()))
    EXPECT_EQ(ReadFile(local(file)), MinimalPdf(QFileInfo(file).fileName())) << file.toStdString();

  const ArchiveUpdateResult resumed = update();
  EXPECT_EQ(resumed.outcome, O::Completed);
  EXPECT_EQ(resumed.downloaded.size(), 4);
  EXPECT_EQ(filesUnder(archive.path()), everything);
}

TEST_F(ArchiveUpdateTest, InterruptStopsTheFileInProgressAndKeepsTheOldCopy) {
  ASSERT_EQ(update().outcome, O::Completed);
  put("/vek-archivi/etichette1/34567.pdf", 20, 4 << 20);
  ArchiveUpdate run(server.settings(), archive.path());
  Recorder recorder;
  qint64 stoppedAt = -1;
  qint64 total = -1;
  recorder.atPiece = [&](const ArchiveUpdateStep &step) {
    if (stoppedAt < 0 && step.received > 0) {
      stoppedAt = step.received;
      total = step.total;
      run.interrupt();
    }
  };
  const ArchiveUpdateResult result = run.run(recorder);
  EXPECT_EQ(result.outcome, O::Interrupted);
  EXPECT_EQ(result.message, "Aggiornamento interrotto dall'utente.");
  EXPECT_GT(stoppedAt, 0);
  EXPECT_LT(stoppedAt, total);
  EXPECT_TRUE(result.downloaded.isEmpty());
  EXPECT_EQ(ReadFile(local("etichette/34567.pdf")), MinimalPdf("34567.pdf"));
  EXPECT_EQ(filesUnder(archive.path()), everything);
}

TEST_F(ArchiveUpdateTest, AConnectionDroppedInAFileLeavesNoPartialFileAndReportsTheError) {
  FtpTestServer dropping({QStringLiteral("23456.pdf")});
  ARCHIVETEST_REQUIRE_SERVER(dropping);
  const QByteArray big = MinimalPdf("23456 nuova", 512 << 10);
  dropping.put("/vek-archivi/etichette1/12345.pdf", MinimalPdf("12345.pdf"), Utc(2026, 3, 6));
  dropping.put("/vek-archivi/etichette1/23456.pdf", big, Utc(2026, 3, 9));
  // An older copy is there; it must stay whole and look old.
  WriteFile(local("etichette/23456.pdf"), MinimalPdf("23456 vecchia"), Utc(2026, 1, 1));

  Recorder recorder;
  const ArchiveUpdateResult result = update(recorder, dropping.settings());
  EXPECT_EQ(result.outcome, O::Failed);
  EXPECT_TRUE(result.message.contains("/vek-archivi/etichette1/23456.pdf"))
      << result.message.toStdString();
  EXPECT_FALSE(result.message.contains(FtpTestServer::password()));
  EXPECT_EQ(ReadFile(local("etichette/23456.pdf")), MinimalPdf("23456 vecchia"));
  EXPECT_EQ(QFileInfo(local("etichette/23456.pdf")).lastModified().toUTC(), Utc(2026, 1, 1));
  EXPECT_EQ(filesUnder(local("etichette")), (QStringList{"12345.pdf", "23456.pdf"}));
}

TEST_F(ArchiveUpdateTest, AFailedConnectionGivesTheSiteMessageAndDownloadsNothing) {
  FtpTestServer tls({QString(), true});
  ARCHIVETEST_REQUIRE_SERVER(tls);
  tls.put("/vek-archivi/cataloghi/507236891.pdf", MinimalPdf("x"), Utc(2026, 3, 1));
  const auto with = [](FtpSettings s, const std::function<void(FtpSettings &)> &change) {
    change(s);
    return s;
  };
  const FtpSettings good = server.settings();
  const struct {
    const char *name;
    FtpSettings settings;
  } cases[] = {
      {"wrong password", with(good, [](FtpSettings &s) { s.password = "Sbagliata-0000"; })},
      {"unknown account", with(good, [](FtpSettings &s) { s.user = "nessuno"; })},
      {"nobody listening", with(good, [](FtpSettings &s) { s.address = "127.0.0.1:1"; })},
      {"not an address", with(good, [](FtpSettings &s) { s.address += "/x?y"; })},
      // TLS offered with a certificate nobody vouches for: refused, the
      // password never sent in the clear.
      {"unverifiable certificate", tls.settings()},
  };
  for (const auto &c : cases) {
    QTemporaryDir folder;
    Recorder recorder;
    ArchiveUpdate run(c.settings, folder.path());
    const ArchiveUpdateResult result = run.run(recorder);
    EXPECT_EQ(result.outcome, O::ConnectionFailed) << c.name;
    EXPECT_EQ(result.message, "Impossibile connettersi al sito " + c.settings.address.trimmed() +
                                  ".\r\nVerificare le impostazioni di accesso alle aree ftp.")
        << c.name;
    EXPECT_TRUE(filesUnder(folder.path()).isEmpty()) << c.name;
    EXPECT_TRUE(recorder.started.isEmpty()) << c.name;
  }
}

TEST_F(ArchiveUpdateTest, AFolderWithoutPdfsLeavesItsBarEmptyAndTheNextArchiveStarts) {
  QFile::remove(server.pathOf("/vek-archivi/disciplinari/Veneto_2026.pdf"));
  QFile::remove(server.pathOf("/vek-archivi/disciplinari/Puglia_2026.pdf"));
  Recorder recorder;
  EXPECT_EQ(update(recorder).outcome, O::Completed);
  EXPECT_EQ(recorder.started, (QList<QPair<int, int>>{{0, 2}, {1, 0}, {2, 3}}));
  EXPECT_TRUE(QFileInfo(local("disciplinari")).isDir());
}

TEST_F(ArchiveUpdateTest, ARelativeArchiveFolderIsRefusedBeforeAnythingIsWritten) {
  Recorder recorder;
  ArchiveUpdate run(server.settings(), QStringLiteral("C:\\VEKData\\"));
  const ArchiveUpdateResult result = run.run(recorder);
  EXPECT_EQ(result.outcome, O::Failed);
  EXPECT_TRUE(result.message.contains("C:\\VEKData\\")) << result.message.toStdString();
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("C:\\VEKData\\cataloghi")));
}
