// File and shell routines of VEKUtils.h.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

#include "Common/VEKUtils.h"

namespace {

ShellOpenHandler &shellOpenHandler() {
  static ShellOpenHandler handler;
  return handler;
}

// The desktop's opener, started directly: the path is one argument and no
// shell ever parses it.
bool defaultShellOpen(const QString &path) {
  return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

}  // namespace

QString DocumentsFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

QString ComputerName() {
  return QSysInfo::machineHostName();
}

bool ShellOpen(const QString &path) {
  const ShellOpenHandler &handler = shellOpenHandler();
  return handler ? handler(path) : defaultShellOpen(path);
}

void SetShellOpenHandler(ShellOpenHandler handler) {
  shellOpenHandler() = std::move(handler);
}

QString SaveSqlText(const QStringList &lines, const QString &name) {
  const QString folder = DocumentsFolder();
  QDir().mkpath(folder);
  const QString path = folder + SafeFileName(name) + QStringLiteral(".sql");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    throw VekError(
        QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, file.errorString()));
  const QByteArray data = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
  if (file.write(data) != data.size())
    throw VekError(
        QStringLiteral("Impossibile scrivere il file %1: %2").arg(path, file.errorString()));
  file.close();
  ShellOpen(path);
  return path;
}

QString SaveQuerySql(const SqlQuery &query, const QString &name) {
  return SaveSqlText(query.sql(), name);
}

bool SaveQueryIfRequested(const SqlQuery &query, const QString &name, bool &flag) {
  const bool wasSet = flag;
  if (flag) {
    SaveQuerySql(query, name);
    flag = false;
  }
  return wasSet;
}
