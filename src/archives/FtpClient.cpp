/*
 * Wraps one libcurl easy handle as a blocking FTP session. The constructor only parses and stores
 * the settings; each operation then goes through Impl::perform, which resets the handle, applies
 * the common options and lets the caller add its own. Data comes back through the static write
 * callback, either to the caller's sink or into the listing buffer. Every operation ends in
 * check(), which turns a failed code into an FtpError whose kind tells a cancellation, a
 * connection failure and a transfer failure apart. Reusing the handle lets successive requests
 * share one login.
 */
#include "archives/FtpClient.h"

#include <curl/curl.h>

#include <QUrl>
#include <mutex>

namespace {

// The library's global set-up must come before the first handle, and call_once makes clients
// starting on several threads wait for it.
void initialiseCurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isAsciiLetterOrDigit(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
         (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Empty text fails, so an empty host, or a colon with no port after it, is refused.
bool allOf(const QString &text, const std::function<bool(QChar)> &allowed) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (!allowed(c)) return false;
  return true;
}

// Errors that mean the server was never reached or refused the session.
bool isConnectionError(CURLcode code) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    // A time-out in the middle of a transfer also counts as a connection error, not only one while
    // connecting.
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_LOGIN_DENIED:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
      return true;
    // What is left, such as a missing remote file or a sink that refused data, is reported as a
    // transfer error.
    default:
      return false;
  }
}

// The path of a request URL: every segment percent-encoded, and a leading
// '/' sent as "%2F" so the path starts at the server's root and not at the
// account's home folder ("/a/b/" → "/%2Fa/b/", "" → "/").
QByteArray encodedPath(const QString &path) {
  QByteArray encoded("/");
  QString rest = path;
  if (rest.startsWith(QLatin1Char('/'))) {
    encoded += "%2F";
    rest.remove(0, 1);
  }
  // The split keeps an empty last segment, so "a/b/" gives "a", "b" and "" and is joined again
  // with its final slash, which marks a folder for the library.
  const QStringList segments = rest.split(QLatin1Char('/'));
  for (int i = 0; i < segments.size(); ++i) {
    if (i > 0) encoded += '/';
    encoded += QUrl::toPercentEncoding(segments[i]);
  }
  return encoded;
}

}  // namespace

// host and port are written only on success; after a false result they keep the caller's values.
bool ParseFtpAddress(const QString &address, QString &host, int &port) {
  const QString text = address.trimmed();
  QString hostText;
  QString portText;
  bool hasPort = false;
  // An IPv6 address contains colons itself, so it needs brackets to set the port apart:
  // "[::1]:2121" gives host "[::1]" and port 2121.
  if (text.startsWith(QLatin1Char('['))) {
    const int close = text.indexOf(QLatin1Char(']'));
    if (close < 0) return false;
    const QString inner = text.mid(1, close - 1);
    const bool v6 = allOf(inner, [](QChar c) {
      return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
             (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')) ||
             c == QLatin1Char(':') || c == QLatin1Char('.');
    });
    if (!v6) return false;
    hostText = QLatin1Char('[') + inner + QLatin1Char(']');
    const QString rest = text.mid(close + 1);
    if (!rest.isEmpty()) {
      if (!rest.startsWith(QLatin1Char(':'))) return false;
      hasPort = true;
      portText = rest.mid(1);
    }
  } else {
    // The first colon splits the text, so in "host:21:5" the port text is "21:5" and fails the
    // digit test below.
    const int colon = text.indexOf(QLatin1Char(':'));
    hostText = colon < 0 ? text : text.left(colon);
    if (colon >= 0) {
      hasPort = true;
      portText = text.mid(colon + 1);
    }
    const bool name = allOf(hostText, [](QChar c) {
      return isAsciiLetterOrDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-');
    });
    if (!name || hostText.startsWith(QLatin1Char('-'))) return false;
  }
  int number = 21;
  if (hasPort) {
    // At most five digits keeps toInt() within range; "99999" gets through here and is refused by
    // the 65535 limit.
    if (!allOf(portText, [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }) ||
        portText.size() > 5)
      return false;
    number = portText.toInt();
    if (number < 1 || number > 65535) return false;
  }
  host = hostText;
  port = number;
  return true;
}

// Holds the handle, the encoded settings and the state of the running request. The callbacks
// receive its address as their user pointer, so it must stay in place while a request runs.
struct FtpClient::Impl {
  CURL *curl = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  std::function<bool()> cancelled;
  // Once true it stays true, so every later request of this client is stopped as well.
  bool cancelHit = false;
  QByteArray base;  // "ftp://host:port"
  bool addressValid = false;
  QByteArray user;
  QByteArray password;
  QByteArray caFile;
  long timeoutMs = 20000;
  // The running operation.
  const Sink *sink = nullptr;
  const Progress *progress = nullptr;
  QByteArray listing;
  qint64 received = 0;

  ~Impl() { close(); }

  // Can be called repeatedly; the next perform() creates a new handle and logs in again.
  void close() {
    if (curl) curl_easy_cleanup(curl);
    curl = nullptr;
  }

  bool isCancelled() {
    if (!cancelHit && cancelled && cancelled()) cancelHit = true;
    return cancelHit;
  }

  // Returning anything but the size given makes the library abort, which is how a refusing sink or
  // a cancellation stops the transfer. Bytes are counted only after the sink has taken them, and a
  // cancellation is looked at after the piece is delivered.
  static size_t write(char *data, size_t size, size_t count, void *self) {
    auto *d = static_cast<Impl *>(self);
    const qint64 bytes = qint64(size * count);
    if (d->sink) {
      if (!(*d->sink)(data, bytes)) return 0;
    } else {
      d->listing.append(data, bytes);
    }
    d->received += bytes;
    if (d->progress && *d->progress) (*d->progress)(d->received);
    return d->isCancelled() ? 0 : size * count;
  }

  // The library also calls this while no data arrives, so a stalled server does not hold up a
  // cancellation. A non-zero result aborts the request.
  static int transferInfo(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Impl *>(self)->isCancelled() ? 1 : 0;
  }

  // Runs one request on the path; the options that differ per request are
  // set by extra.
  CURLcode perform(const QString &path, const std::function<void(CURL *)> &extra) {
    if (!curl) {
      initialiseCurl();
      curl = curl_easy_init();
      if (!curl) return CURLE_FAILED_INIT;
    }
    // A reset keeps the live connection, so the session carries on.
    curl_easy_reset(curl);
    // Text, count and listing of the previous request are dropped here, so a caller must read them
    // before starting another one.
    error[0] = 0;
    received = 0;
    listing.clear();
    const QByteArray url = base + encodedPath(path);
    // These options take whole seconds: 2500 ms becomes 2, and the result is never below 1.
    const long seconds = std::max(1L, timeoutMs / 1000);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    // Time-outs must not rely on signals, because the client may run on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
    // Less than one byte per second for the whole period ends the request. The total duration has
    // no limit, so a large file may take as long as it keeps moving.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds);
    // Progress reports are off by default, and transferInfo would not be called without this.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::transferInfo);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // Runs after the common options, so a request can add to them or override them.
    extra(curl);
    const CURLcode code = curl_easy_perform(curl);
    // Both pointers refer to objects of the caller that may be gone once the request returns; a
    // later listing would also go to the old sink instead of the buffer.
    sink = nullptr;
    progress = nullptr;
    return code;
  }

  // The library's explanation, without the password should a server ever
  // echo it.
  QString detail(CURLcode code, const QString &password) const {
    QString text = QString::fromUtf8(curl_easy_strerror(code));
    const QString extra = QString::fromUtf8(error).trimmed();
    if (!extra.isEmpty() && extra != text) text += QStringLiteral(" (") + extra + u')';
    // Shorter passwords are left out because they could match ordinary letters of the message.
    if (password.size() >= 4) text.replace(password, QStringLiteral("****"));
    return text;
  }
};

// Nothing is sent from here. An unusable address is only remembered, and connect() reports it. A
// time-out under one second is raised to 1000 ms.
FtpClient::FtpClient(FtpSettings settings) : settings_(std::move(settings)), d_(new Impl) {
  QString host;
  int port = 21;
  d_->addressValid = ParseFtpAddress(settings_.address, host, port);
  d_->base = "ftp://" + host.toLatin1() + ':' + QByteArray::number(port);
  d_->user = settings_.user.toUtf8();
  d_->password = settings_.password.toUtf8();
  d_->caFile = settings_.caFile.toLocal8Bit();
  d_->timeoutMs = std::max(1000, settings_.readTimeoutMs);
}

FtpClient::~FtpClient() = default;

void FtpClient::setCancelCheck(std::function<bool()> cancelled) {
  d_->cancelled = std::move(cancelled);
}

void FtpClient::connect() {
  if (!d_->addressValid)
    throw FtpError(FtpError::Connection,
                   QStringLiteral("Indirizzo del sito FTP non valido: \"%1\".")
                       .arg(settings_.address.trimmed()));
  // The empty path becomes "/", which adds no folder to change to.
  const CURLcode code = d_->perform(QString(), [](CURL *curl) {
    // Logging in is the whole request.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  });
  check(code, QStringLiteral("Connessione al sito %1 non riuscita").arg(site()));
}

QStringList FtpClient::listNames(const QString &folder) {
  // Without the final slash the library would take the path for a file and try to download it.
  QString path = folder;
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  const CURLcode code =
      d_->perform(path, [](CURL *curl) { curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L); });
  check(code,
        QStringLiteral("Lettura della cartella %1 del sito %2 non riuscita").arg(folder, site()));
  QStringList names;
  // Servers end lines with CR LF: the split removes the LF, the CR is removed from each name, and
  // the empty piece after the last line is skipped.
  for (const QByteArray &line : d_->listing.split('\n')) {
    const QString name = QString::fromUtf8(line).remove(QLatin1Char('\r'));
    if (!name.isEmpty()) names << name;
  }
  return names;
}

// Asks for time and size without fetching the content. Either may stay unknown, as an invalid date
// or a size of -1, and callers must allow for that.
FtpFileInfo FtpClient::fileInfo(const QString &path) {
  const CURLcode code = d_->perform(path, [](CURL *curl) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FILETIME, 1L);
  });
  check(code,
        QStringLiteral("Lettura dei dati del file %1 del sito %2 non riuscita").arg(path, site()));
  FtpFileInfo info;
  curl_off_t time = -1;
  if (curl_easy_getinfo(d_->curl, CURLINFO_FILETIME_T, &time) == CURLE_OK && time >= 0)
    info.modifiedUtc = QDateTime::fromSecsSinceEpoch(qint64(time), Qt::UTC);
  curl_off_t size = -1;
  if (curl_easy_getinfo(d_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) == CURLE_OK)
    info.size = size >= 0 ? qint64(size) : -1;
  return info;
}

// Both callbacks run on the calling thread before this returns. They are set inside perform(), so
// they apply to this request alone. The result is the number of bytes the sink accepted.
qint64 FtpClient::download(const QString &path, const Sink &sink, const Progress &progress) {
  const CURLcode code = d_->perform(path, [&](CURL *) {
    d_->sink = &sink;
    d_->progress = &progress;
  });
  check(code,
        QStringLiteral("Trasferimento del file %1 dal sito %2 non riuscito").arg(path, site()));
  return d_->received;
}

QString FtpClient::site() const {
  return settings_.address.trimmed();
}

void FtpClient::disconnect() {
  d_->close();
}

void FtpClient::check(int result, const QString &what) const {
  const auto code = CURLcode(result);
  if (code == CURLE_OK) return;
  // Asked before the code is looked at, because an aborted callback would otherwise read as an
  // ordinary write failure. An error that coincides with a cancellation is therefore reported as
  // Cancelled.
  if (d_->isCancelled())
    throw FtpError(FtpError::Cancelled, QStringLiteral("Operazione interrotta."));
  const QString message = what + QStringLiteral(": ") + d_->detail(code, settings_.password);
  throw FtpError(isConnectionError(code) ? FtpError::Connection : FtpError::Transfer, message);
}
