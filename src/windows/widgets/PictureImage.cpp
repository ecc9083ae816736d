/*
 * Decodes picture bytes in one of two ways: IsSvgPicture sends drawings to QSvgRenderer, and the
 * rest goes to QImage::fromData. PictureImage returns pixels, while PaintPicture draws with the
 * caller's painter.
 */
#include "windows/widgets/PictureImage.h"

#include <QPainter>
#include <QSvgRenderer>

#include "windows/HazardPictograms.h"

QImage PictureImage(const QByteArray &picture, const QSize &size) {
  if (picture.isEmpty() || size.isEmpty()) return {};
  if (IsSvgPicture(picture)) {
    // Drawn at the size it is shown, so small pictograms stay sharp.
    QSvgRenderer renderer(picture);
    if (!renderer.isValid()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show around the drawing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
  }
  QImage image = QImage::fromData(picture);
  if (image.isNull()) return {};
  // The result can be smaller than size: 100 by 50 into 48 by 48 gives 48 by 24.
  return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void PaintPicture(QPainter &painter, const QRectF &rect, const QByteArray &picture) {
  if (picture.isEmpty()) return;
  if (IsSvgPicture(picture)) {
    QSvgRenderer renderer(picture);
    if (renderer.isValid()) renderer.render(&painter, rect);
    return;
  }
  const QImage image = QImage::fromData(picture);
  if (!image.isNull()) painter.drawImage(rect, image);
}
