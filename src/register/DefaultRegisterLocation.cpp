#include "register/DefaultRegisterLocation.h"

#include "Common/InstallConfig.h"
#include "archives/ArchiveFolders.h"

QString RegisterFileName() {
  return QStringLiteral("registro.db");
}

RegisterLocation DefaultRegisterLocation(const QString &pathArchivi, const InstallConfig &config) {
  RegisterLocation location;
  if (config.registerServer) {
    location.host = config.registerServer->host;
    location.port = config.registerServer->port;
    location.database = config.registerServer->database;
    location.user = config.registerServer->user;
    return location;
  }
  location.sqliteFile = WithTrailingSeparator(ArchiveRoot(pathArchivi)) + RegisterFileName();
  return location;
}
