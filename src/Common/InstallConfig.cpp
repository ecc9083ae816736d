#include "Common/InstallConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>
#include <optional>

#include "Common/IniFile.h"
#include "Common/PasswordDigest.h"
#include "Common/TextCodec.h"
#include "Common/VekError.h"

namespace {

std::optional<InstallConfig> &currentConfig() {
  static std::optional<InstallConfig> config;
  return config;
}

// Reads and checks the values of one file, with messages that point at the
// file and the line.
class Reader {
 public:
  Reader(const IniFile &ini, const QString &path) : ini_(ini), path_(path) {}

  QString where(const QString &section, const QString &key) const {
    const int line = ini_.lineOf(section, key);
    return QStringLiteral("%1, riga %2 ([%3] %4)").arg(path_).arg(line).arg(section, key);
  }

  [[noreturn]] void fail(const QString &section, const QString &key, const QString &problem) const {
    throw VekError(QStringLiteral("Configurazione dell'installazione non valida: %1: %2")
                       .arg(where(section, key), problem));
  }

  // The raw value; a missing or blank key is an error.
  QString required(const QString &section, const QString &key) const {
    if (!ini_.contains(section, key))
      throw VekError(QStringLiteral("Configurazione dell'installazione non valida: %1: manca la "
                                    "chiave [%2] %3")
                         .arg(path_, section, key));
    const QString v = ini_.value(section, key);
    if (v.trimmed().isEmpty()) fail(section, key, QStringLiteral("il valore è vuoto"));
    return v;
  }

  QString digits(const QString &section, const QString &key, int count) const {
    const QString v = required(section, key).trimmed();
    bool allDigits = v.size() == count;
    for (QChar c : v) allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!allDigits) fail(section, key, QStringLiteral("servono esattamente %1 cifre").arg(count));
    return v;
  }

  QString address(const QString &section, const QString &key, const QStringList &schemes) const {
    const QString v = required(section, key).trimmed();
    const QUrl url(v, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !schemes.contains(url.scheme().toLower()))
      fail(section, key,
           QStringLiteral("serve un indirizzo completo (%1://...)").arg(schemes.join(u'/')));
    return v;
  }

 private:
  const IniFile &ini_;
  QString path_;
};

// The optional [Registro] section: the register's PostgreSQL server.
std::optional<RegisterServerConfig> ReadRegisterServer(const IniFile &ini, const Reader &r) {
  const QString section = QStringLiteral("Registro");
  if (!ini.hasSection(section)) return std::nullopt;
  // The password stays out of every file the program reads or writes.
  if (ini.contains(section, QStringLiteral("Password")))
    r.fail(section, QStringLiteral("Password"),
           QStringLiteral("la password non si scrive qui: si legge da PGPASSWORD o da ~/.pgpass"));
  RegisterServerConfig server;
  server.host = r.required(section, QStringLiteral("Server")).trimmed();
  server.database = r.required(section, QStringLiteral("Database")).trimmed();
  server.user = r.required(section, QStringLiteral("Utente")).trimmed();
  if (ini.contains(section, QStringLiteral("Porta"))) {
    bool ok = false;
    const int port = r.required(section, QStringLiteral("Porta")).trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
      r.fail(section, QStringLiteral("Porta"), QStringLiteral("serve un numero da 1 a 65535"));
    server.port = port;
  }
  return server;
}

}  // namespace

QString InstallConfig::defaultPath() {
  return QCoreApplication::applicationDirPath() + QStringLiteral("/vekinstall.conf");
}

InstallConfig InstallConfig::load(const QString &path) {
  IniFile ini;
  if (!QFileInfo(path).isFile() || !ini.load(path))
    throw VekError(
        QStringLiteral("Configurazione dell'installazione mancante o illeggibile: %1").arg(path));
  const Reader r(ini, path);
  InstallConfig c;
  c.path = path;

  // The alphabet may begin or end with the blank: it is taken untrimmed.
  if (!ini.contains(QStringLiteral("Codec"), QStringLiteral("Alfabeto")))
    r.required(QStringLiteral("Codec"), QStringLiteral("Alfabeto"));
  c.codecAlphabet = ini.value(QStringLiteral("Codec"), QStringLiteral("Alfabeto"));
  const QString problem = CodecAlphabetProblem(c.codecAlphabet);
  if (!problem.isEmpty()) r.fail(QStringLiteral("Codec"), QStringLiteral("Alfabeto"), problem);

  c.catalogueDigitMap = r.digits(QStringLiteral("Catalogo"), QStringLiteral("MappaCifre"), 10);
  c.cataloguePositionOrder =
      r.digits(QStringLiteral("Catalogo"), QStringLiteral("OrdinePosizioni"), 8);
  for (QChar d = QLatin1Char('1'); d <= QLatin1Char('8'); d = QChar(d.unicode() + 1))
    if (!c.cataloguePositionOrder.contains(d))
      r.fail(QStringLiteral("Catalogo"), QStringLiteral("OrdinePosizioni"),
             QStringLiteral("servono le cifre da 1 a 8, ciascuna una volta"));

  c.adminPassword = r.required(QStringLiteral("Server"), QStringLiteral("PasswordAmministratore"));
  c.adminPasswordSpare =
      r.required(QStringLiteral("Server"), QStringLiteral("PasswordAmministratoreRiserva"));
  c.downloadPasswordDigest =
      r.required(QStringLiteral("Archivi"), QStringLiteral("ImprontaPasswordDownload")).trimmed();
  const QString digestProblem = PasswordDigestProblem(c.downloadPasswordDigest);
  if (!digestProblem.isEmpty())
    r.fail(QStringLiteral("Archivi"), QStringLiteral("ImprontaPasswordDownload"), digestProblem);

  const QStringList web{QStringLiteral("http"), QStringLiteral("https")};
  c.publisherSite = r.address(QStringLiteral("Indirizzi"), QStringLiteral("SitoEditore"), web);
  c.archiveServer = r.address(QStringLiteral("Indirizzi"), QStringLiteral("ServerArchivi"),
                              {QStringLiteral("ftp")});
  c.productSite = r.address(QStringLiteral("Indirizzi"), QStringLiteral("SitoProdotto"), web);
  c.euPesticidesDb = r.address(QStringLiteral("Indirizzi"), QStringLiteral("BancaDatiUE"), web);
  if (ini.contains(QStringLiteral("Indirizzi"), QStringLiteral("SegnalaFertilizzante")))
    c.fertiliserReportForm =
        r.address(QStringLiteral("Indirizzi"), QStringLiteral("SegnalaFertilizzante"), web);
  c.registerServer = ReadRegisterServer(ini, r);
  return c;
}

void InstallConfig::apply() const {
  SetCodecAlphabet(codecAlphabet);
  currentConfig() = *this;
}

const InstallConfig &InstallConfig::current() {
  if (!currentConfig())
    throw VekError(QStringLiteral("Configurazione dell'installazione non caricata."));
  return *currentConfig();
}

bool InstallConfig::downloadPasswordMatches(const QString &answer) const {
  return PasswordMatchesDigest(answer, downloadPasswordDigest);
}

bool InstallConfig::hasCurrent() {
  return currentConfig().has_value();
}
