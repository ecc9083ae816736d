#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLayout>

#include "windows/widgets/PictogramPlaces.h"

namespace {

QByteArray png() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

TEST(PictogramPlaces, AMissingPictureLeavesItsPlaceAndTheOthersStayInTheirs) {
  PictogramPlaces full(QStringLiteral("imgFertPitt"));
  PictogramPlaces gap(QStringLiteral("imgFertPitt"));
  for (PictogramPlaces *places : {&full, &gap}) places->resize(400, 60);
  full.showPictures({png(), png(), png()});
  gap.showPictures({png(), QByteArray(), png()});
  for (PictogramPlaces *places : {&full, &gap}) places->layout()->activate();
  EXPECT_TRUE(gap.images[0]->isVisibleTo(&gap));
  EXPECT_FALSE(gap.images[1]->isVisibleTo(&gap));
  EXPECT_TRUE(gap.images[2]->isVisibleTo(&gap));
  EXPECT_EQ(gap.images[2]->objectName(), QStringLiteral("imgFertPitt3"));
  EXPECT_EQ(gap.images[2]->geometry(), full.images[2]->geometry());
  EXPECT_GT(gap.images[2]->x(), gap.images[1]->x());
}
