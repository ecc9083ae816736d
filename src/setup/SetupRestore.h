#pragma once
// The work of the database setup tool: recreate the archive from the
// backup "rodavu.bak" beside the program.
//
// The connection rule decides where the archive lives (the setup tool names
// the local instance RODAVU unless a data link file names another server):
//   - embedded archive: the backup (an SQLite database file) is copied
//     beside the archive under a temporary name, checked (integrity and the
//     archive's main tables) and then renamed over "rodavu.db" in one step,
//     so a bad backup leaves the old archive as it was;
//   - SQL Server: the database is dropped, created on the data and log
//     files beside the program and restored from the backup with the
//     server's own statements.
// Failures are shown in an error box whose caption is the application title
// (through the message seam, so tests answer it).
#include <QString>
#include <QStringList>
#include <functional>

#include "data/Database.h"

// The files of the setup tool in the program's folder.
struct SetupFiles {
  explicit SetupFiles(const QString &programFolder);
  QString folder;      // with a trailing separator
  QString backup;      // rodavu.bak
  QString dataFile;    // rodavu.mdf (server)
  QString logFile;     // rodavu_log.ldf (server)
  QString archive;     // rodavu.db (embedded)
  QString newArchive;  // rodavu.db.nuovo: the restored copy before the rename
};

// The server's statements, exactly as the setup tool runs them.
QString DropDatabaseStatement();
QString CreateDatabaseStatement(const SetupFiles &files);
QString RestoreDatabaseStatement(const SetupFiles &files);

class SetupRestore {
 public:
  static inline const QString kApplicationTitle = QStringLiteral("Aggiorna database VEK");
  static inline const QString kMissingBackup =
      QStringLiteral("Installazione non corretta, aggiornamento impossibile.");
  // Tables a backup must hold to be taken as the archive.
  static QStringList requiredTables();

  // The administrator passwords; asked for only when a server is reached.
  using LoginSource = std::function<ServerLogin()>;

  // programFolder: the folder of the executable. login: by default the
  // installation configuration beside the program. computerName: this
  // computer's name (ComputerName() when not given).
  explicit SetupRestore(const QString &programFolder, LoginSource login = {},
                        const QString &computerName = QString());

  // The whole sequence; a failure is shown in the error box and gives false.
  bool run();
  // The same, raising VekError instead of showing it.
  void restore();

  const SetupFiles &files() const { return files_; }

 private:
  void restoreEmbedded();
  void restoreOnServer();
  void checkRestoredArchive(const QString &path) const;
  void deleteServerFiles() const;

  SetupFiles files_;
  LoginSource login_;
  QString computerName_;
};
