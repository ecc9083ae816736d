#include "windows/HazardPictograms.h"

#include <QFile>
#include <QRegularExpression>

// The resources live in a static library: the linker keeps them only when
// something calls their initialiser, which must be outside any namespace.
static void InitPictogramResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(pictograms);
    return true;
  }();
  (void)done;
}

QByteArray HazardPictogramSvg(const QString &code) {
  static const QRegularExpression clpCode(QStringLiteral("^GHS0[1-9]$"));
  const QString key = code.trimmed().toUpper();
  if (!clpCode.match(key).hasMatch()) return {};
  InitPictogramResources();
  QFile file(QStringLiteral(":/pittogrammi/%1.svg").arg(key));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray PictogramPicture(const QString &code, const QByteArray &archivePicture) {
  const QByteArray drawing = HazardPictogramSvg(code);
  return drawing.isEmpty() ? archivePicture : drawing;
}

bool IsSvgPicture(const QByteArray &picture) {
  const QByteArray head = picture.left(256).trimmed();
  return head.startsWith("<svg") ||
         (head.startsWith("<?xml") && picture.left(1024).contains("<svg"));
}
