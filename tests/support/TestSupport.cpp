#include "TestSupport.h"

#include <QAtomicInt>
#include <QDir>

namespace vektest {

QString sourceDir() {
  return QStringLiteral(VEK_SOURCE_DIR);
}
QString binDir() {
  return QStringLiteral(VEK_BIN_DIR);
}

void useTestHome() {
  const QString home = QStringLiteral(VEK_BIN_DIR) + QStringLiteral("/../test-home");
  QDir().mkpath(home);
  qputenv("HOME", QDir(home).absolutePath().toLocal8Bit());
}

QString uniqueConnectionName(const QString &prefix) {
  static QAtomicInt counter;
  return prefix + QString::number(counter.fetchAndAddRelaxed(1));
}

}  // namespace vektest
