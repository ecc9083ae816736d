#pragma once
// The connection rule of the client and of the setup tool, as data.
//
// The rule first forms the OLE DB connection string of the installation:
//   - a data link file "rodavu.udl" in the program's folder decides when it
//     exists: "FILE NAME=<folder>/rodavu.udl" (the password is not used);
//   - otherwise "Provider=SQLOLEDB.1;Password=<password>;Persist Security
//     Info=True;User ID=sa;Initial Catalog=winvek;Data Source=<server>",
//     with the server "localhost\RODAVU" when the configured name is blank.
//     The setup tool names no catalogue and always the local instance.
// That string (shown masked for diagnosis) is then mapped to an engine:
//   - the local instance RODAVU ("localhost", ".", "(local)" or this
//     computer's name, then "\RODAVU", any case) is the embedded archive
//     "rodavu.db" in the program's folder, opened read-only;
//   - any other server is SQL Server through ODBC and FreeTDS, with the
//     same server, user, password and catalogue.
#include <QString>

#include "data/ProviderString.h"

enum class DatabaseEngine { Embedded, SqlServer };

// Where one connection attempt goes.
struct ConnectionTarget {
  DatabaseEngine engine = DatabaseEngine::Embedded;
  QString databaseFile;  // embedded: the archive file
  QString odbcString;    // server: the ODBC connection string (holds the password)
  QString password;      // server: to keep it out of the driver's messages
  QString description;   // for messages: engine, server or file, catalogue; no password
};

class ConnectionRule {
 public:
  enum class Purpose { Client, Setup };

  static inline const QString kDataLinkName = QStringLiteral("rodavu.udl");
  static inline const QString kEmbeddedFileName = QStringLiteral("rodavu.db");
  static inline const QString kLocalServer = QStringLiteral("localhost\\RODAVU");
  static inline const QString kCatalogue = QStringLiteral("winvek");

  // programFolder: the folder of the executable. serverName: NomeServer of
  // the settings (ignored by the setup tool). computerName: this computer's
  // name (ComputerName() when not given).
  ConnectionRule(const QString &programFolder, const QString &serverName,
                 Purpose purpose = Purpose::Client, const QString &computerName = QString());

  QString programFolder() const { return folder_; }
  Purpose purpose() const { return purpose_; }
  QString dataLinkPath() const;
  bool usesDataLink() const;

  // The OLE DB connection string for one password, exactly as formed.
  QString oleDbConnectionString(const QString &password) const;
  // The same with the password replaced by "****", for display.
  QString maskedConnectionString() const;

  // The engine and its parameters for one password; VekError when the data
  // link file cannot be read.
  ConnectionTarget target(const QString &password) const;

  // True when a server name ("machine\instance") names the local RODAVU
  // instance, i.e. the embedded archive.
  static bool isLocalInstance(const QString &dataSource, const QString &computerName);

 private:
  QString serverOfRule() const;
  ConnectionTarget targetFor(const ProviderString &provider) const;

  QString folder_;
  QString serverName_;
  Purpose purpose_;
  QString computerName_;
};
