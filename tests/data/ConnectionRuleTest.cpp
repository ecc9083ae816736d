// The connection rule: the OLE DB string as formed, its mapping to the
// embedded archive or to SQL Server, and the data link file.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "Common/VEKUtils.h"
#include "Common/VekError.h"
#include "data/ConnectionRule.h"

namespace {

// Checks how a folder, a server name, a purpose and a computer name decide where the program
// connects. Each rule is built on a temporary folder: if a rodavu.udl lies there its text decides,
// otherwise the server name does, and target() gives either the embedded archive's file or an ODBC
// string. The helpers write that file before the rule is built. The fixed computer name keeps the
// results the same on every machine, and the parser of provider strings is tested alone at the
// end.
const QString kComputer = QStringLiteral("PCUFFICIO");

// Returns nothing because ASSERT_TRUE needs a void function; a failure leaves this helper, not the
// calling test. The file is closed on return, so its bytes are on disk when the rule reads it.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The byte order is named, not left to the machine, so the bytes are the same everywhere: the mark
// FF FE first, then the text.
QByteArray utf16WithBom(const QString &text) {
  QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  return encoder.encode(text);
}

TEST(ConnectionRule, OleDbStringAsFormed) {
  // Left empty: with no data link file in the folder, the server name decides.
  QTemporaryDir dir;
  using P = ConnectionRule::Purpose;
  EXPECT_EQ(
      ConnectionRule(dir.path(), QString(), P::Client, kComputer).oleDbConnectionString("pw1"),
      "Provider=SQLOLEDB.1;Password=pw1;Persist Security Info=True;User ID=sa;"
      "Initial Catalog=winvek;Data Source=localhost\\RODAVU");
  // Blanks alone count as no server name and give the local instance too.
  EXPECT_EQ(ConnectionRule(dir.path(), "  ", P::Client, kComputer).oleDbConnectionString("pw1"),
            "Provider=SQLOLEDB.1;Password=pw1;Persist Security Info=True;User ID=sa;"
            "Initial Catalog=winvek;Data Source=localhost\\RODAVU");
  // The password stands in the string just as given, without quotes, even with a semicolon in it.
  EXPECT_EQ(
      ConnectionRule(dir.path(), "srv\\VEK", P::Client, kComputer).oleDbConnectionString("a;b"),
      "Provider=SQLOLEDB.1;Password=a;b;Persist Security Info=True;User ID=sa;"
      "Initial Catalog=winvek;Data Source=srv\\VEK");
  // For the setup purpose the given server is passed over for the local instance, and no catalogue
  // is named.
  EXPECT_EQ(
      ConnectionRule(dir.path(), "srv\\VEK", P::Setup, kComputer).oleDbConnectionString("pw1"),
      "Provider=SQLOLEDB.1;Password=pw1;Persist Security Info=True;User ID=sa;"
      "Data Source=localhost\\RODAVU");
  // Everything but the password is shown in the masked form, so it can tell which server was
  // meant.
  EXPECT_EQ(ConnectionRule(dir.path(), "srv", P::Client, kComputer).maskedConnectionString(),
            "Provider=SQLOLEDB.1;Password=****;Persist Security Info=True;User ID=sa;"
            "Initial Catalog=winvek;Data Source=srv");
}

TEST(ConnectionRule, ServerNamesMapToEngines) {
  struct Case {
    const char *serverName;
    DatabaseEngine engine;
  };
  // Embedded needs both halves: a host that means this computer and the instance RODAVU. Case and
  // outer blanks do not count. "PCUFFICIO" is local only because kComputer is passed in. A missing
  // or different instance, another host, or a port after the instance leads to SQL Server; an
  // empty name falls back to the local instance.
  const Case cases[] = {
      {"", DatabaseEngine::Embedded},
      {"localhost\\RODAVU", DatabaseEngine::Embedded},
      {".\\RODAVU", DatabaseEngine::Embedded},
      {"(local)\\RODAVU", DatabaseEngine::Embedded},
      {"PCUFFICIO\\RODAVU", DatabaseEngine::Embedded},
      {"pcufficio\\rodavu", DatabaseEngine::Embedded},
      {" LOCALHOST\\Rodavu ", DatabaseEngine::Embedded},
      {"otherhost\\RODAVU", DatabaseEngine::SqlServer},
      {"localhost\\OTHER", DatabaseEngine::SqlServer},
      {"localhost", DatabaseEngine::SqlServer},
      {"nomeserver\\RODAVU", DatabaseEngine::SqlServer},
      {"localhost\\RODAVU,1433", DatabaseEngine::SqlServer},
  };
  QTemporaryDir dir;
  for (const Case &c : cases) {
    const ConnectionTarget t =
        ConnectionRule(dir.path(), c.serverName, ConnectionRule::Purpose::Client, kComputer)
            .target("pw1");
    EXPECT_EQ(t.engine, c.engine) << c.serverName;
    // The archive file is compared for embedded targets only, and it lies directly in the rule's
    // folder.
    if (t.engine == DatabaseEngine::Embedded) EXPECT_EQ(t.databaseFile, dir.path() + "/rodavu.db");
  }
  // This computer's own name, as the login dialog proposes it.
  if (!ComputerName().isEmpty())
    EXPECT_EQ(ConnectionRule(dir.path(), ComputerName() + "\\RODAVU").target("pw1").engine,
              DatabaseEngine::Embedded);
}

TEST(ConnectionRule, ServerTargetCarriesServerUserPasswordAndCatalogue) {
  QTemporaryDir dir;
  const ConnectionTarget t =
      ConnectionRule(dir.path(), "dbhost\\RODAVU", ConnectionRule::Purpose::Client, kComputer)
          .target("se;gr}eto");
  EXPECT_EQ(t.engine, DatabaseEngine::SqlServer);
  // The password is wrapped in braces so its semicolon does not end the value, and a closing brace
  // inside is doubled: se;gr}eto becomes {se;gr}}eto}.
  EXPECT_EQ(t.odbcString.toStdString(),
            "DRIVER={FreeTDS};SERVER=dbhost\\RODAVU;DATABASE=winvek;UID=sa;PWD={se;gr}}eto};"
            "TDS_Version=7.4;ClientCharset=UTF-8;");
  // The description names the server but must not carry the password, as it is text meant for
  // reading.
  EXPECT_FALSE(t.description.contains("se;gr"));
  EXPECT_TRUE(t.description.contains("dbhost\\RODAVU"));

  const ConnectionTarget port =
      ConnectionRule(dir.path(), "tcp:10.0.0.5,1433", ConnectionRule::Purpose::Setup, kComputer)
          .target("pw");
  // The setup tool always names the local instance.
  EXPECT_EQ(port.engine, DatabaseEngine::Embedded);
}

TEST(ConnectionRule, DataLinkFileDecidesForEveryPassword) {
  QTemporaryDir dir;
  // The password is quoted because it holds a semicolon. The quotes belong to the notation: the
  // parsed value is x;y, which the ODBC string then writes as {x;y}.
  writeFile(dir.filePath("rodavu.udl"),
            utf16WithBom("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                         "Provider=SQLOLEDB.1;Password=\"x;y\";Persist Security Info=True;"
                         "User ID=vek;Initial Catalog=rodavu;Data Source=dbhost\\SQLEXPRESS\r\n"));
  // This server name appears in none of the results below; server, user, password and catalogue
  // come from the file.
  const ConnectionRule rule(dir.path(), "ignored\\RODAVU", ConnectionRule::Purpose::Client,
                            kComputer);
  EXPECT_TRUE(rule.usesDataLink());
  // Only the file is named here, so the caller's password has no place in the string and both
  // calls give the same text.
  EXPECT_EQ(rule.oleDbConnectionString("pw1"), "FILE NAME=" + dir.path() + "/rodavu.udl");
  EXPECT_EQ(rule.oleDbConnectionString("pw2"), rule.oleDbConnectionString("pw1"));
  for (const char *password : {"pw1", "pw2"}) {
    const ConnectionTarget t = rule.target(password);
    EXPECT_EQ(t.engine, DatabaseEngine::SqlServer);
    EXPECT_EQ(t.odbcString.toStdString(),
              "DRIVER={FreeTDS};SERVER=dbhost\\SQLEXPRESS;DATABASE=rodavu;UID=vek;PWD={x;y};"
              "TDS_Version=7.4;ClientCharset=UTF-8;");
  }
}

TEST(ConnectionRule, DataLinkFileEncodings) {
  const QString text = QStringLiteral(
      "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
      "Provider=SQLOLEDB.1;User ID=sa;Data Source=.\\RODAVU\r\n");
  QStringEncoder utf16(QStringConverter::Utf16LE);
  QStringEncoder utf8bom(QStringConverter::Utf8, QStringConverter::Flag::WriteBom);
  // The same text in four forms: UTF-16 with and without a byte order mark, then UTF-8 with and
  // without one. The two without a mark have to be recognised from their bytes.
  const QByteArray forms[] = {utf16WithBom(text), utf16.encode(text), utf8bom.encode(text),
                              text.toUtf8()};
  for (const QByteArray &bytes : forms) {
    // A new folder on each pass, so no file from an earlier form can be read by mistake.
    QTemporaryDir dir;
    writeFile(dir.filePath("rodavu.udl"), bytes);
    // The section line, the comment line and the line end are dropped; only the provider string is
    // left.
    EXPECT_EQ(ReadDataLinkFile(dir.filePath("rodavu.udl")),
              "Provider=SQLOLEDB.1;User ID=sa;Data Source=.\\RODAVU");
    // The file's .\RODAVU makes the target embedded, although srv\X alone would lead to SQL
    // Server.
    EXPECT_EQ(ConnectionRule(dir.path(), "srv\\X", ConnectionRule::Purpose::Client, kComputer)
                  .target("pw")
                  .engine,
              DatabaseEngine::Embedded);
  }
}

TEST(ConnectionRule, DataLinkFileWithoutProviderStringFails) {
  QTemporaryDir dir;
  // The file is there but holds no provider string. The rule throws and does not fall back to the
  // server name, which, being empty, would have given the embedded archive.
  writeFile(dir.filePath("rodavu.udl"), utf16WithBom("[oledb]\r\n; only a comment\r\n"));
  EXPECT_THROW(ConnectionRule(dir.path(), "").target("pw"), VekError);
}

TEST(ProviderString, Pairs) {
  // One string with the awkward forms together: blanks around names and values, both kinds of
  // quotes, a semicolon inside quotes, a word without an equals sign and an empty value at the
  // end.
  const ProviderString p = ProviderString::parse(
      " Provider = SQLOLEDB.1 ; Password='it''s;x' ;User ID=\"sa\";Extended;Data Source=a\\b;"
      "Initial Catalog=");
  EXPECT_EQ(p.value("provider"), "SQLOLEDB.1");
  // Inside single quotes a doubled quote is one character and the semicolon does not split:
  // 'it''s;x' gives it's;x. Names are found in any case.
  EXPECT_EQ(p.value("PASSWORD"), "it's;x");
  EXPECT_EQ(p.value("User ID"), "sa");
  EXPECT_EQ(p.value("Data Source"), "a\\b");
  // A name with an empty value is still present, so contains() tells it from a missing one where
  // value() alone might not. "Extended" has no equals sign and is not kept as a name.
  EXPECT_TRUE(p.contains("Initial Catalog"));
  EXPECT_EQ(p.value("Initial Catalog"), "");
  EXPECT_FALSE(p.contains("Extended"));
}

}  // namespace
