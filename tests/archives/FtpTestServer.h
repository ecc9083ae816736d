#pragma once
// A real FTP server for the archive tests: pyftpdlib (ftp_test_server.py)
// on 127.0.0.1 and a free port, serving a temporary folder, started by the
// fixture and stopped when it goes. Files are small real PDF documents with
// chosen modification times.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "archives/FtpClient.h"
#include "support/TestSupport.h"

namespace archivetest {

// A valid one-page PDF that shows the title; padding adds that many bytes
// of comment, for files that take a while to transfer.
inline QByteArray MinimalPdf(const QString &title, int padding = 0) {
  QByteArray text = title.toLatin1();
  text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
  const QByteArray content = "BT /F1 18 Tf 20 60 Td (" + text + ") Tj ET";
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 120] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
          "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  for (int i = 0; i < objects.size(); ++i) {
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  for (int written = 0; written < padding; written += 64) pdf += '%' + QByteArray(62, 'x') + '\n';
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype offset : offsets)
    pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// Writes a file (and its folders) with the modification time given.
inline void WriteFile(const QString &path, const QByteArray &data, const QDateTime &modified) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(data);
  file.flush();
  file.setFileTime(modified, QFileDevice::FileModificationTime);
}

inline QByteArray ReadFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QDateTime Utc(int year, int month, int day, int hour = 12) {
  return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC);
}

struct FtpServerOptions {
  QString drop;      // files of this name break off halfway
  bool tls = false;  // offers TLS with a self-signed certificate
};

class FtpTestServer {
 public:
  explicit FtpTestServer(const FtpServerOptions &options = FtpServerOptions()) {
    for (const char *folder : {"cataloghi", "disciplinari", "etichette", "etichette1"})
      QDir().mkpath(root() + QStringLiteral("/vek-archivi/") + QLatin1String(folder));
    QStringList arguments = {
        vektest::sourceDir() + QStringLiteral("/tests/archives/ftp_test_server.py"), root(),
        QStringLiteral("vekftp"), password()};
    if (!options.drop.isEmpty()) arguments << QStringLiteral("--drop") << options.drop;
    if (options.tls) arguments << QStringLiteral("--tls") << certificates_.path();
    process_.setProgram(python());
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    if (!process_.waitForStarted(10000)) {
      error_ = QStringLiteral("python3 not started");
      return;
    }
    while (process_.state() == QProcess::Running && !process_.canReadLine())
      process_.waitForReadyRead(10000);
    const QList<QByteArray> line = process_.readLine().trimmed().split(' ');
    if (line.size() != 2 || line[0] != "PORT") {
      error_ = QStringLiteral("the FTP server did not start: ") +
               QString::fromUtf8(process_.readAllStandardError());
      return;
    }
    port_ = line[1].toInt();
  }

  ~FtpTestServer() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }

  // Empty when the server runs.
  QString error() const { return error_; }
  QString root() const { return root_.path(); }
  int port() const { return port_; }

  // A file under the served folder ("/vek-archivi/cataloghi/a.pdf").
  QString pathOf(const QString &remote) const { return root() + remote; }
  void put(const QString &remote, const QByteArray &data, const QDateTime &modified) const {
    WriteFile(pathOf(remote), data, modified);
  }

  static QString password() { return QStringLiteral("Segreta-Ftp-91"); }

  // The server as the update reaches it.
  FtpSettings settings() const {
    FtpSettings s;
    s.address = QStringLiteral("127.0.0.1:%1").arg(port_);
    s.user = QStringLiteral("vekftp");
    s.password = password();
    s.readTimeoutMs = 10000;
    return s;
  }

  // The interpreter that has pyftpdlib: the system's python3 first (the
  // Debian package installs it there), then the one on the path.
  static QString python() {
    static const QString found = [] {
      for (const QString &candidate :
           {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess probe;
        probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
        if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
          return candidate;
      }
      return QStringLiteral("python3");
    }();
    return found;
  }

 private:
  QTemporaryDir root_;
  QTemporaryDir certificates_;
  QProcess process_;
  QString error_;
  int port_ = 0;
};

}  // namespace archivetest

// The server must run: python3-pyftpdlib comes with scripts/install.sh.
#define ARCHIVETEST_REQUIRE_SERVER(server) \
  ASSERT_TRUE((server).error().isEmpty()) << (server).error().toStdString()
