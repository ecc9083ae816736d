#include "TestSupport.h"

#include <QAtomicInt>

namespace vektest {

QString sourceDir() { return QStringLiteral(VEK_SOURCE_DIR); }
QString binDir() { return QStringLiteral(VEK_BIN_DIR); }

QString uniqueConnectionName(const QString &prefix) {
  static QAtomicInt counter;
  return prefix + QString::number(counter.fetchAndAddRelaxed(1));
}

}  // namespace vektest
