// The program's own drawings of the CLP pictograms: one valid SVG per code
// GHS01 ... GHS09, found whatever the case or blanks of the code, and the
// archive's picture kept for any other code.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "windows/HazardPictograms.h"

TEST(HazardPictograms, EveryClpCodeHasAnSvgDrawingNamedAfterIt) {
  for (int n = 1; n <= 9; ++n) {
    const QString code = QStringLiteral("GHS0%1").arg(n);
    const QByteArray svg = HazardPictogramSvg(code);
    ASSERT_FALSE(svg.isEmpty()) << code.toStdString();
    EXPECT_TRUE(IsSvgPicture(svg)) << code.toStdString();
    QXmlStreamReader xml(svg);
    QString root, title;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (root.isEmpty()) root = xml.name().toString();
      if (xml.name() == QLatin1String("title")) title = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << code.toStdString() << ": " << xml.errorString().toStdString();
    EXPECT_EQ(root, QStringLiteral("svg"));
    EXPECT_TRUE(title.startsWith(code)) << title.toStdString();
  }
}

TEST(HazardPictograms, CodesAreMatchedWholeAndOtherCodesKeepTheArchivePicture) {
  EXPECT_EQ(HazardPictogramSvg(QStringLiteral(" ghs07 ")),
            HazardPictogramSvg(QStringLiteral("GHS07")));
  for (const char *other : {"", "GHS00", "GHS10", "GHS1", "GHS071", "XGHS07"})
    EXPECT_TRUE(HazardPictogramSvg(QString::fromLatin1(other)).isEmpty()) << other;

  const QByteArray archivePng("\x89PNG\r\n\x1a\n....", 12);
  EXPECT_FALSE(IsSvgPicture(archivePng));
  EXPECT_EQ(PictogramPicture(QStringLiteral("EUH"), archivePng), archivePng);
  EXPECT_EQ(PictogramPicture(QStringLiteral("GHS09"), archivePng),
            HazardPictogramSvg(QStringLiteral("GHS09")));
}
