#include <gtest/gtest.h>

#include <QTimeZone>

#include "archives/DownloadRule.h"
#include "archives/FtpClient.h"

TEST(DownloadRule, ACopyIsReplacedOnlyWhenMissingOrOlderInUtc) {
  const QDateTime server(QDate(2026, 3, 29), QTime(1, 30), Qt::UTC);
  // The same instant written in another zone (the night the clocks go
  // forward in Italy) is the same time, not a newer one.
  const QDateTime sameInRome = server.toTimeZone(QTimeZone("Europe/Rome"));
  const struct {
    const char *name;
    std::optional<QDateTime> local;
    QDateTime server;
    bool download;
  } cases[] = {
      {"missing", std::nullopt, server, true},
      {"older by a second", server.addSecs(-1), server, true},
      {"same time", server, server, false},
      {"same instant, local zone", sameInRome, server, false},
      {"newer", server.addSecs(3600), server, false},
      {"fraction of a second newer on the server", server, server.addMSecs(400), false},
      {"server without a time", server, QDateTime(), true},
  };
  for (const auto &c : cases) EXPECT_EQ(NeedsDownload(c.local, c.server), c.download) << c.name;
}

TEST(DownloadRule, OnlyPlainPdfNamesAreCopied) {
  const struct {
    const char *name;
    bool copied;
  } cases[] = {
      {"12345.pdf", true},
      {"12345 (2).pdf", true},
      {"Manuale.PDF", true},
      {"ManualeVEK.pdf", true},
      {"leggimi.txt", false},
      {"12345.pdf.part", false},
      {".pdf", false},
      {"..pdf", false},
      {".nascosto.pdf", false},
      {"../passwd.pdf", false},
      {"a/b.pdf", false},
      {"a\\b.pdf", false},
      {"riga\nnuova.pdf", false},
      {"", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(IsArchiveFileName(QString::fromUtf8(c.name)), c.copied) << c.name;
}

TEST(DownloadRule, FtpAddressesCarryAnOptionalPortAndNothingElse) {
  const struct {
    const char *address;
    bool valid;
    const char *host;
    int port;
  } cases[] = {
      {"archivi.vek-editore.it", true, "archivi.vek-editore.it", 21},
      {" 127.0.0.1:2121 ", true, "127.0.0.1", 2121},
      {"[::1]:2121", true, "[::1]", 2121},
      {"[::1]", true, "[::1]", 21},
      {"host:0", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:", false, "", 0},
      {"host:21x", false, "", 0},
      {"", false, "", 0},
      {"utente@host", false, "", 0},
      {"host/cartella", false, "", 0},
      {"host?x=1", false, "", 0},
      {"host name", false, "", 0},
      {"-host", false, "", 0},
      {"[::1]x", false, "", 0},
  };
  for (const auto &c : cases) {
    QString host;
    int port = 0;
    EXPECT_EQ(ParseFtpAddress(QString::fromUtf8(c.address), host, port), c.valid) << c.address;
    if (c.valid) {
      EXPECT_EQ(host, QString::fromUtf8(c.host)) << c.address;
      EXPECT_EQ(port, c.port) << c.address;
    }
  }
}
