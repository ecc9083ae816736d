#pragma once
// The archive update: copies the publisher's catalogues, regional
// production-rule documents and labels from its FTP server into the local
// archive folder (see ArchiveFolders.h), each file only when the local copy
// is missing or older than the server's.
//
// run() blocks and is meant for a worker thread; interrupt() may be called
// from any thread. A file is written into a temporary file beside its
// final name and renamed over the old copy only once it is complete and
// carries the server's modification time, so a broken or stopped transfer
// never leaves a partial file that looks current.
#include <QStringList>
#include <atomic>

#include "archives/FtpClient.h"

// Where the update stands. file is 1-based; received and total are the
// bytes of the file's transfer (-1 before it starts / when unknown).
struct ArchiveUpdateStep {
  int archive = 0;  // index into ArchiveDownloads()
  int file = 0;
  int count = 0;
  qint64 received = -1;
  qint64 total = -1;
};

// What the update tells while it runs (on the thread that runs it).
class ArchiveUpdateObserver {
 public:
  virtual ~ArchiveUpdateObserver() = default;
  // The archive's remote folder was listed: count files to look at.
  virtual void archiveStarted(int archive, int count) {}
  // Before a file, ahead of the check for an interruption.
  virtual void fileStarting(const ArchiveUpdateStep &step) {}
  // A piece of the file arrived.
  virtual void transferProgress(const ArchiveUpdateStep &step) {}
  // The file is current (copied or already up to date).
  virtual void fileDone(const ArchiveUpdateStep &step) {}
  virtual void archiveDone(int archive) {}
};

enum class ArchiveUpdateOutcome { Completed, Interrupted, ConnectionFailed, Failed };

struct ArchiveUpdateResult {
  ArchiveUpdateOutcome outcome = ArchiveUpdateOutcome::Completed;
  // The message for the user: "Aggiornamento completato.", "Aggiornamento
  // interrotto dall'utente.", "Impossibile connettersi al sito ..." or the
  // error of the transfer.
  QString message;
  // The local files written, in order.
  QStringList downloaded;
};

// "Impossibile connettersi al sito " + address + ".\r\nVerificare le
// impostazioni di accesso alle aree ftp."
QString ConnectionFailureText(const QString &address);

class ArchiveUpdate {
 public:
  // pathArchivi: the archive folder of the options (ArchiveRoot applies).
  ArchiveUpdate(FtpSettings settings, QString pathArchivi);

  ArchiveUpdateResult run(ArchiveUpdateObserver &observer);
  // "Interrompi": the update stops before its next file, and the transfer
  // in progress stops too (its file is not written).
  void interrupt() { interrupted_ = true; }
  bool interrupted() const { return interrupted_; }

 private:
  // Copies one file when the rule asks for it; true when it was written.
  bool copyFile(FtpClient &ftp, const QString &remote, const QString &local, ArchiveUpdateStep step,
                ArchiveUpdateObserver &observer);

  FtpSettings settings_;
  QString pathArchivi_;
  std::atomic<bool> interrupted_{false};
};
