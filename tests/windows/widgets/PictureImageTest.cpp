// The nine pictograms drawn at the sizes the sheets and lists use: each a
// red-framed white diamond with a black symbol, and no two alike, so they
// can be told apart at 32 pixels.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>

#include "windows/HazardPictograms.h"
#include "windows/widgets/PictogramPlaces.h"
#include "windows/widgets/PictureImage.h"

namespace {

struct Colours {
  int red = 0, white = 0, black = 0;
};

Colours CountColours(const QImage &image) {
  Colours c;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (p.alpha() < 200) continue;
      if (p.red() > 180 && p.green() < 80 && p.blue() < 80) ++c.red;
      if (p.red() > 230 && p.green() > 230 && p.blue() > 230) ++c.white;
      if (p.red() < 60 && p.green() < 60 && p.blue() < 60) ++c.black;
    }
  return c;
}

}  // namespace

TEST(PictureImage, EachPictogramIsARedFramedDiamondWithItsOwnBlackSymbol) {
  for (int side : {32, 64}) {
    std::vector<QImage> images;
    for (int n = 1; n <= 9; ++n) {
      const QImage image =
          PictureImage(HazardPictogramSvg(QStringLiteral("GHS0%1").arg(n)), QSize(side, side));
      ASSERT_FALSE(image.isNull()) << n;
      ASSERT_EQ(image.size(), QSize(side, side));
      const Colours c = CountColours(image);
      const int area = side * side;
      // The frame, the white ground and the symbol each take a fair share.
      EXPECT_GT(c.red, area / 12) << "GHS0" << n << " at " << side;
      EXPECT_GT(c.white, area / 8) << "GHS0" << n << " at " << side;
      EXPECT_GT(c.black, area / 50) << "GHS0" << n << " at " << side;
      // Corners outside the diamond stay transparent; the tips are red.
      EXPECT_LT(image.pixelColor(1, 1).alpha(), 50);
      EXPECT_GT(image.pixelColor(side / 2, 2).red(), 180);
      images.push_back(image);
    }
    for (size_t a = 0; a < images.size(); ++a)
      for (size_t b = a + 1; b < images.size(); ++b) {
        int differing = 0;
        for (int y = 0; y < side; ++y)
          for (int x = 0; x < side; ++x)
            differing += images[a].pixel(x, y) != images[b].pixel(x, y) ? 1 : 0;
        EXPECT_GT(differing, side * side / 30) << "GHS0" << a + 1 << " and GHS0" << b + 1;
      }
  }
}

TEST(PictureImage, PngPicturesStillShowAndGarbageShowsNothing) {
  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  EXPECT_EQ(PictureImage(png, QSize(16, 16)).size(), QSize(16, 16));
  EXPECT_TRUE(PictureImage(QByteArray("not a picture"), QSize(16, 16)).isNull());
  EXPECT_TRUE(PictureImage(QByteArray("<svg broken"), QSize(16, 16)).isNull());
  EXPECT_TRUE(PictureImage(QByteArray(), QSize(16, 16)).isNull());
}

TEST(PictureImage, SheetPlacesShowTheDrawings) {
  PictogramPlaces places(QStringLiteral("imgPitt"));
  places.showPictures({HazardPictogramSvg(QStringLiteral("GHS05")), QByteArray("garbage")});
  ASSERT_TRUE(places.images[0]->isVisibleTo(&places));
  EXPECT_FALSE(places.images[1]->isVisibleTo(&places));
  const QImage shown = places.images[0]->pixmap().toImage();
  EXPECT_GT(CountColours(shown).red, 48 * 48 / 12);
}
