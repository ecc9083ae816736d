/*
 * Keeps a row of labels made once in the constructor and fills them by position from stored
 * pictures. showPictures hides them all first, then shows those whose bytes PictureImage could
 * draw, so no picture of an earlier call stays visible.
 */
#include "windows/widgets/PictogramPlaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include "windows/widgets/PictureImage.h"

PictogramPlaces::PictogramPlaces(const QString &prefix, QWidget *parent) : QWidget(parent) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int n = 1; n <= kPlaces; ++n) {
    auto *image = new QLabel(this);
    image->setObjectName(prefix + QString::number(n));
    image->setFixedSize(48, 48);
    image->setScaledContents(true);
    // A place without picture keeps its room, so the pictures after it stay
    // in their own places.
    QSizePolicy policy = image->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    image->setSizePolicy(policy);
    image->hide();
    layout->addWidget(image);
    images << image;
  }
  layout->addStretch(1);
}

void PictogramPlaces::hidePictures() {
  for (QLabel *image : images) image->hide();
}

void PictogramPlaces::showPictures(const std::vector<QByteArray> &pictures) {
  hidePictures();
  for (int n = 0; n < int(pictures.size()) && n < images.size(); ++n) {
    const qreal ratio = images[n]->devicePixelRatioF();
    // Asks for device pixels: at a ratio of 1.5 the 48-pixel label needs 72 pixels a side, and
    // setDevicePixelRatio then marks the image as that dense.
    QImage picture = PictureImage(pictures[size_t(n)], images[n]->size() * ratio);
    if (picture.isNull()) continue;
    picture.setDevicePixelRatio(ratio);
    images[n]->setPixmap(QPixmap::fromImage(picture));
    images[n]->show();
  }
}
