#pragma once
// The nine CLP hazard pictograms (GHS01 exploding bomb ... GHS09
// environment) are drawn by the program itself as vector images in its
// resources, so sheets and reports show the same sharp picture at any size
// whatever picture an archive carries.
#include <QByteArray>
#include <QString>

// The SVG drawing of a CLP pictogram code ("GHS01" ... "GHS09", any case,
// blanks around ignored); empty for any other code.
QByteArray HazardPictogramSvg(const QString &code);

// The picture to show for a pictogram row: the program's drawing for the
// nine CLP codes, otherwise the picture the archive holds for the code.
QByteArray PictogramPicture(const QString &code, const QByteArray &archivePicture);

// True when the picture is an SVG drawing rather than a PNG or JPEG.
bool IsSvgPicture(const QByteArray &picture);
