#pragma once
// Pictures of the CLP hazard pictograms of the demo archive: a red-bordered
// white diamond carrying the pictogram's number, drawn pixel by pixel and
// written as PNG, so the builder needs no graphics library.
#include <QByteArray>

// PNG of the pictogram GHS0<number> (number 1..9), size × size pixels.
QByteArray PictogramPng(int number, int size = 64);

// PNG encoding of an RGBA image given row by row (4 bytes per pixel).
QByteArray EncodePngRgba(int width, int height, const QByteArray &rgba);
