#pragma once
// One way to turn a stored picture (SVG drawing, PNG or JPEG) into an image
// of a given size, for the sheets' pictogram places and the printed reports.
#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

// The picture drawn at size (device pixels); a null image when the bytes
// are empty or not a picture.
QImage PictureImage(const QByteArray &picture, const QSize &size);

// Paints the picture into rect: an SVG drawing as vectors (sharp in PDF
// files and on printers), a PNG or JPEG scaled to the rect. Nothing is
// painted for bytes that are not a picture.
void PaintPicture(QPainter &painter, const QRectF &rect, const QByteArray &picture);
