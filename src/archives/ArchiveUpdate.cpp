/*
 * Runs the whole copy of the remote archives into the local folders, one archive after another on
 * the calling thread. run() checks the root and creates the folders, then for each archive logs
 * in, lists the names, filters them and hands each one to copyFile, which decides by date and
 * writes through a temporary file. Errors travel as exceptions up to run(), which turns them into
 * a result that still lists the files already written. The atomic interruption flag is the one
 * piece of state meant to be shared with other threads.
 */
#include "archives/ArchiveUpdate.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "archives/ArchiveFolders.h"
#include "archives/DownloadRule.h"

namespace {

ArchiveUpdateResult ending(ArchiveUpdateOutcome outcome, const QString &message,
                           const QStringList &downloaded) {
  return {outcome, message, downloaded};
}

QString interruptedText() {
  return QStringLiteral("Aggiornamento interrotto dall'utente.");
}

}  // namespace

QString ConnectionFailureText(const QString &address) {
  return QStringLiteral("Impossibile connettersi al sito ") + address.trimmed() +
         QStringLiteral(".\r\nVerificare le impostazioni di accesso alle aree ftp.");
}

ArchiveUpdate::ArchiveUpdate(FtpSettings settings, QString pathArchivi)
    : settings_(std::move(settings)), pathArchivi_(std::move(pathArchivi)) {}

// The interruption flag is never cleared, so an object interrupted once, even before run(), does
// not start copying again.
ArchiveUpdateResult ArchiveUpdate::run(ArchiveUpdateObserver &observer) {
  using O = ArchiveUpdateOutcome;
  QStringList downloaded;
  const auto &archives = ArchiveDownloads();
  // A relative folder would land wherever the program happens to run.
  const QString root = ArchiveRoot(pathArchivi_);
  if (!QDir::isAbsolutePath(root))
    return ending(O::Failed,
                  QStringLiteral("Il percorso degli archivi locali deve essere una cartella "
                                 "completa (per esempio %1): %2")
                      .arg(DefaultArchiveRoot(), root),
                  downloaded);
  // All folders are made before the first connection, so a folder that cannot be created ends the
  // update without contacting the server.
  for (const ArchiveDownload &archive : archives) {
    const QString folder = LocalArchiveFolder(pathArchivi_, archive.localFolderName);
    if (!QDir().mkpath(folder))
      return ending(O::Failed, QStringLiteral("Impossibile creare la cartella %1.").arg(folder),
                    downloaded);
  }

  for (int a = 0; a < int(archives.size()); ++a) {
    const ArchiveDownload &archive = archives[size_t(a)];
    const QString folder = LocalArchiveFolder(pathArchivi_, archive.localFolderName);
    // Each archive gets its own client and therefore its own login.
    FtpClient ftp(settings_);
    ftp.setCancelCheck([this] { return interrupted(); });
    try {
      // The inner try covers connect() alone, so that only a failed login gives ConnectionFailed
      // and its advice on the settings. A connection lost later, during a listing or a transfer,
      // ends as Failed with its own message.
      try {
        ftp.connect();
      } catch (const FtpError &error) {
        if (error.kind() != FtpError::Connection) throw;
        return ending(O::ConnectionFailed, ConnectionFailureText(settings_.address), downloaded);
      }
      QStringList names = ftp.listNames(archive.remoteFolder);
      names.removeIf([](const QString &name) { return !IsArchiveFileName(name); });
      // The count is taken after the filter, so it matches the files the loop goes through and not
      // all that the server listed.
      observer.archiveStarted(a, int(names.size()));
      for (int i = 0; i < names.size(); ++i) {
        ArchiveUpdateStep step{a, i + 1, int(names.size())};
        observer.fileStarting(step);
        // Asked after fileStarting, so an observer that calls interrupt() there still stops this
        // file.
        if (interrupted()) return ending(O::Interrupted, interruptedText(), downloaded);
        const QString local = folder + names[i];
        if (copyFile(ftp, archive.remoteFolder + names[i], local, step, observer))
          downloaded << local;
        observer.fileDone(step);
      }
      observer.archiveDone(a);
    } catch (const FtpError &error) {
      if (error.kind() == FtpError::Cancelled)
        return ending(O::Interrupted, interruptedText(), downloaded);
      return ending(O::Failed, error.message(), downloaded);
    } catch (const VekError &error) {
      return ending(O::Failed, error.message(), downloaded);
    }
    ftp.disconnect();
  }
  return ending(O::Completed, QStringLiteral("Aggiornamento completato."), downloaded);
}

// step is a copy: the byte counts set here reach the observer through transferProgress, while the
// caller's step keeps -1 for fileDone.
bool ArchiveUpdate::copyFile(FtpClient &ftp, const QString &remote, const QString &local,
                             ArchiveUpdateStep step, ArchiveUpdateObserver &observer) {
  const FtpFileInfo server = ftp.fileInfo(remote);
  const QFileInfo current(local);
  std::optional<QDateTime> localModified;
  if (current.exists()) localModified = current.lastModified().toUTC();
  if (!NeedsDownload(localModified, server.modifiedUtc)) return false;

  // The new copy grows in a temporary file of the same folder; it replaces
  // the old one only when commit() renames it, so until then the old copy
  // (or no file) is what the openers see.
  QSaveFile file(local);
  const auto writeError = [&] {
    return VekError(
        QStringLiteral("Impossibile scrivere il file %1: %2").arg(local, file.errorString()));
  };
  if (!file.open(QIODevice::WriteOnly)) throw writeError();
  step.total = server.size;
  qint64 received = 0;
  try {
    // A short write makes the sink return false, which ends the transfer.
    received = ftp.download(
        remote, [&](const char *data, qint64 size) { return file.write(data, size) == size; },
        [&](qint64 bytes) {
          step.received = bytes;
          observer.transferProgress(step);
        });
  } catch (const FtpError &error) {
    // A full disk also arrives here as a transfer error, so the file's own error state is asked
    // first and gives the message that names the real cause.
    if (error.kind() != FtpError::Cancelled && file.error() != QFileDevice::NoError)
      throw writeError();
    throw;
  }
  // A size of -1 means the server did not tell it, and then no comparison is possible. Throwing
  // before commit() discards the temporary file.
  if (server.size >= 0 && received != server.size)
    throw VekError(QStringLiteral("Trasferimento incompleto del file %1: ricevuti %2 byte su %3.")
                       .arg(remote)
                       .arg(received)
                       .arg(server.size));
  // Buffered bytes must be on their way to the file before its time is set, since a later write
  // would change the modification time again.
  if (!file.flush()) throw writeError();
  // The server's time, set before the rename, makes the next update skip
  // the file while the server's copy stays the same.
  if (server.modifiedUtc.isValid())
    file.setFileTime(server.modifiedUtc, QFileDevice::FileModificationTime);
  if (!file.commit()) throw writeError();
  return true;
}
