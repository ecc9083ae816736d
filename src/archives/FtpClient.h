#pragma once
// The FTP client of the archive update and the label chooser, over libcurl.
//
// Passive mode and binary transfers. TLS is used whenever the server offers
// it (AUTH TLS), with the server's certificate and host name verified; a
// server without TLS is reached in plain FTP. The password is handed to
// libcurl on its own, never inside an address, and never appears in a
// message: every message of this client is built without it.
//
// One client is one connection: connect() logs in, the operations reuse the
// connection, disconnect() (or the destructor) closes it. A client is used
// by one thread at a time; the cancel check may be set from that thread and
// is polled while any operation runs.
#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

#include "Common/VekError.h"

struct FtpSettings {
  // The server as the installation names it: "host" or "host:port"
  // ("[v6 address]:port" for an IPv6 address). Messages name it this way.
  QString address;
  QString user;
  QString password;
  // Longest wait for the server's next reply or data, and for connecting.
  int readTimeoutMs = 20000;
  // Certificates (PEM) trusted besides the system's; empty: the system's.
  QString caFile;
};

// The host and port of an FTP address: "archivi.example.it" (port 21),
// "127.0.0.1:2121", "[::1]:2121". False for an empty host, a port outside
// 1-65535 or a character that has no place in a host name (blanks, '/',
// '@', '?', '#', ...), so no parameter can change the rest of an address.
bool ParseFtpAddress(const QString &address, QString &host, int &port);

// An error of the client; kind tells connecting, transfers and a stop by
// the cancel check apart.
class FtpError : public VekError {
 public:
  enum Kind { Connection, Transfer, Cancelled };
  FtpError(Kind kind, const QString &message) : VekError(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// What the server says of a file: its modification time (UTC; invalid when
// the server does not tell) and size in bytes (-1 when unknown).
struct FtpFileInfo {
  QDateTime modifiedUtc;
  qint64 size = -1;
};

class FtpClient {
 public:
  explicit FtpClient(FtpSettings settings);
  ~FtpClient();
  FtpClient(const FtpClient &) = delete;
  FtpClient &operator=(const FtpClient &) = delete;

  // Polled while an operation runs: true stops it with an FtpError of kind
  // Cancelled.
  void setCancelCheck(std::function<bool()> cancelled);

  // Connects and logs in. FtpError of kind Connection when the address is
  // not valid, the server cannot be reached, TLS fails or the login is
  // refused.
  void connect();
  // The names of the files in a folder ("/vek-archivi/cataloghi/"), in the
  // server's order.
  QStringList listNames(const QString &folder);
  // Modification time and size of a file ("/vek-archivi/cataloghi/x.pdf").
  FtpFileInfo fileInfo(const QString &path);
  // Retrieves a file, handing its bytes to sink in order (false from the
  // sink stops the transfer with an error); progress gets the bytes
  // received so far after each piece. Returns the bytes received.
  using Sink = std::function<bool(const char *data, qint64 size)>;
  using Progress = std::function<void(qint64 received)>;
  qint64 download(const QString &path, const Sink &sink, const Progress &progress = {});
  // Closes the connection; errors are ignored.
  void disconnect();

  const FtpSettings &settings() const { return settings_; }

 private:
  // Nothing for success; else FtpError: Cancelled when the cancel check
  // stopped the request, Connection or Transfer by the library's code.
  // what names the request.
  void check(int code, const QString &what) const;
  QString site() const;

  struct Impl;
  FtpSettings settings_;
  std::unique_ptr<Impl> d_;
};
