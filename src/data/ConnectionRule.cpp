/*
 * Turns the program folder, the configured server name and a password into the place a connection
 * attempt goes to. Values come either from the data link file, when there is one, or from the
 * fixed rule; both ways end in targetFor(), which picks the embedded archive or builds an ODBC
 * string. The OLE DB string is a parallel product of the same rule and is not parsed back. The
 * object holds no connection, and the disk is consulted anew at each call.
 */
#include "data/ConnectionRule.h"

#include <QDir>
#include <QFileInfo>

#include "Common/VEKUtils.h"

namespace {

QString withTrailingSeparator(const QString &folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

// An ODBC attribute value; braces keep separators and blanks inside it.
QString odbcValue(const QString &value) {
  // An empty value also passes through here unquoted.
  if (!value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') &&
      value.trimmed() == value)
    return value;
  QString escaped = value;
  // Inside braces a closing brace is written twice, or it would end the value early: "a}b" becomes
  // "{a}}b}". An opening brace needs no doubling.
  escaped.replace(QStringLiteral("}"), QStringLiteral("}}"));
  return u'{' + escaped + u'}';
}

// "tcp:host\instance,1433" -> host, instance, port.
struct ServerParts {
  QString host;
  QString instance;
  QString port;
};

ServerParts splitServer(QString dataSource) {
  dataSource = dataSource.trimmed();
  for (const char *prefix : {"tcp:", "np:", "lpc:"})
    if (dataSource.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
      dataSource.remove(0, qstrlen(prefix));
  ServerParts parts;
  // The port is cut off before the backslash is sought, so it cannot end up in the instance:
  // "srv\A,1433" leaves "srv\A", then host "srv" and instance "A".
  const qsizetype comma = dataSource.indexOf(u',');
  if (comma >= 0) {
    parts.port = dataSource.mid(comma + 1).trimmed();
    dataSource.truncate(comma);
  }
  const qsizetype slash = dataSource.indexOf(u'\\');
  parts.host = (slash < 0 ? dataSource : dataSource.left(slash)).trimmed();
  parts.instance = slash < 0 ? QString() : dataSource.mid(slash + 1).trimmed();
  return parts;
}

}  // namespace

// Only a null computer name is looked up; an empty one that is not null stays empty, and then no
// machine name counts as local.
ConnectionRule::ConnectionRule(const QString &programFolder, const QString &serverName,
                               Purpose purpose, const QString &computerName)
    : folder_(withTrailingSeparator(QDir::fromNativeSeparators(programFolder))),
      serverName_(serverName),
      purpose_(purpose),
      computerName_(computerName.isNull() ? ComputerName() : computerName) {}

QString ConnectionRule::dataLinkPath() const {
  return folder_ + kDataLinkName;
}

// A folder of that name does not count. A data link file added or removed while the program runs
// takes effect at the next call.
bool ConnectionRule::usesDataLink() const {
  return QFileInfo(dataLinkPath()).isFile();
}

QString ConnectionRule::serverOfRule() const {
  if (purpose_ == Purpose::Setup || IsBlank(serverName_)) return kLocalServer;
  return serverName_;
}

QString ConnectionRule::oleDbConnectionString(const QString &password) const {
  if (usesDataLink()) return QStringLiteral("FILE NAME=") + dataLinkPath();
  QString s = QStringLiteral("Provider=SQLOLEDB.1;Password=") + password +
              QStringLiteral(";Persist Security Info=True;User ID=sa;");
  if (purpose_ == Purpose::Client) s += QStringLiteral("Initial Catalog=") + kCatalogue + u';';
  return s + QStringLiteral("Data Source=") + serverOfRule();
}

// The mask takes the password's place while the string is formed, so no finished text has to be
// searched for it.
QString ConnectionRule::maskedConnectionString() const {
  return oleDbConnectionString(QStringLiteral("****"));
}

// A port rules out the local instance: "(LOCAL)\rodavu" is local, ".\RODAVU,1433" is a server.
bool ConnectionRule::isLocalInstance(const QString &dataSource, const QString &computerName) {
  const ServerParts parts = splitServer(dataSource);
  if (parts.instance.compare(u"RODAVU", Qt::CaseInsensitive) != 0 || !parts.port.isEmpty())
    return false;
  const QString host = parts.host;
  // Without the test for an empty computer name, "\RODAVU", whose host is empty, would match it
  // and count as local.
  return host.compare(u"localhost", Qt::CaseInsensitive) == 0 || host == u"." ||
         host.compare(u"(local)", Qt::CaseInsensitive) == 0 ||
         (!computerName.trimmed().isEmpty() &&
          host.compare(computerName.trimmed(), Qt::CaseInsensitive) == 0);
}

// With a data link the password argument has no effect, so a second attempt with another password
// reads the same file again.
ConnectionTarget ConnectionRule::target(const QString &password) const {
  if (usesDataLink()) return targetFor(ProviderString::parse(ReadDataLinkFile(dataLinkPath())));
  // The same values as the OLE DB string, taken one by one: that string
  // does not quote them, so a ';' in a password would split it.
  QList<QPair<QString, QString>> pairs{{QStringLiteral("Password"), password},
                                       {QStringLiteral("User ID"), QStringLiteral("sa")},
                                       {QStringLiteral("Data Source"), serverOfRule()}};
  if (purpose_ == Purpose::Client) pairs.append({QStringLiteral("Initial Catalog"), kCatalogue});
  return targetFor(ProviderString(pairs));
}

ConnectionTarget ConnectionRule::targetFor(const ProviderString &provider) const {
  ConnectionTarget t;
  const QString dataSource = provider.value(QStringLiteral("Data Source"));
  // The embedded target leaves before user and password are read, so its odbcString and password
  // stay empty.
  if (isLocalInstance(dataSource, computerName_)) {
    t.engine = DatabaseEngine::Embedded;
    t.databaseFile = folder_ + kEmbeddedFileName;
    t.description =
        QStringLiteral("archivio locale %1").arg(QDir::toNativeSeparators(t.databaseFile));
    return t;
  }
  const ServerParts server = splitServer(dataSource);
  const QString catalogue = provider.value(QStringLiteral("Initial Catalog"));
  // The name is put together again without protocol prefix and port: "tcp:srv\A,1433" gives
  // "SERVER=srv\A;PORT=1433;".
  QString serverText = server.host;
  if (!server.instance.isEmpty()) serverText += u'\\' + server.instance;
  t.engine = DatabaseEngine::SqlServer;
  t.password = provider.value(QStringLiteral("Password"));
  t.odbcString = QStringLiteral("DRIVER={FreeTDS};SERVER=") + odbcValue(serverText) + u';';
  if (!server.port.isEmpty())
    t.odbcString += QStringLiteral("PORT=") + odbcValue(server.port) + u';';
  if (!catalogue.isEmpty())
    t.odbcString += QStringLiteral("DATABASE=") + odbcValue(catalogue) + u';';
  t.odbcString += QStringLiteral("UID=") + odbcValue(provider.value(QStringLiteral("User ID"))) +
                  QStringLiteral(";PWD=") + odbcValue(t.password) +
                  QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8;");
  // Messages show the data source as configured, prefix and port included.
  t.description = QStringLiteral("server %1").arg(dataSource.trimmed());
  if (!catalogue.isEmpty()) t.description += QStringLiteral(" (database %1)").arg(catalogue);
  return t;
}
