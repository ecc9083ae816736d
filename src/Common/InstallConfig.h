#pragma once
// Installation configuration: the values an installation ships with and the
// code never embeds. It is the file "vekinstall.conf" beside the programs,
// in the raw INI format of IniFile:
//
//   [Codec]      Alfabeto                 the 102-character codec alphabet (not trimmed)
//   [Catalogo]   MappaCifre               10 digits: the digit d of a code becomes
//                                         the (d+1)-th digit of this text
//                OrdinePosizioni          a permutation of "12345678": name digit i
//                                         comes from code digit OrdinePosizioni[i],
//                                         where 1-4 are the first four characters of
//                                         the product code and 5-8 those of the
//                                         company code
//   [Server]     PasswordAmministratore, PasswordAmministratoreRiserva
//   [Archivi]    ImprontaPasswordDownload  the digest of the download password
//                                         (Common/PasswordDigest.h), never the
//                                         password itself
//   [Indirizzi]  SitoEditore, ServerArchivi (ftp://), SitoProdotto, BancaDatiUE,
//                SegnalaFertilizzante (optional: the publisher's form for
//                reporting a fertiliser)
//   [Registro]   optional: the PostgreSQL server that keeps the register
//                shared by an office. Server, Database, Utente; Porta
//                (1..65535, 5432 when absent). No password: libpq reads it
//                from PGPASSWORD or ~/.pgpass, and a Password key is refused.
//
// Loading checks every value and throws VekError naming the file and the
// line (or the missing key). Passwords and the alphabet never appear in a
// message.
#include <QString>
#include <optional>

// The PostgreSQL server of the register, as the installation names it.
struct RegisterServerConfig {
  QString host;
  int port = 5432;
  QString database;
  QString user;
};

class InstallConfig {
 public:
  // "vekinstall.conf" in the programs' folder.
  static QString defaultPath();
  // Reads and checks the file; VekError on a missing file, key or bad value.
  static InstallConfig load(const QString &path = defaultPath());

  // Makes this configuration the current one and sets the codec alphabet.
  // Programs call InstallConfig::load().apply() at start.
  void apply() const;
  // The configuration applied last; VekError when none was applied.
  static const InstallConfig &current();
  static bool hasCurrent();

  // True when the answer is the download password of the archives.
  bool downloadPasswordMatches(const QString &answer) const;

  QString path;
  QString codecAlphabet;
  QString catalogueDigitMap;       // 10 digits
  QString cataloguePositionOrder;  // permutation of "12345678"
  QString adminPassword;
  QString adminPasswordSpare;
  QString downloadPasswordDigest;  // see Common/PasswordDigest.h
  QString publisherSite;           // https://...
  QString archiveServer;           // ftp://host
  QString productSite;             // https://...
  QString euPesticidesDb;          // https://...
  QString fertiliserReportForm;    // https://..., empty when the installation has none
  // The register's server; none: the register is the SQLite file in the
  // archives folder.
  std::optional<RegisterServerConfig> registerServer;
};
