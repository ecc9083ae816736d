#pragma once
// The five places of the hazard pictograms on a sheet, side by side (the
// labels <prefix>1 ... <prefix>5), each hidden until a picture comes; a
// hidden place keeps its room, so a missing picture leaves a gap.
#include <QByteArray>
#include <QList>
#include <QWidget>
#include <vector>

class QLabel;

class PictogramPlaces : public QWidget {
  Q_OBJECT
 public:
  // prefix: "imgFertPitt" names the places imgFertPitt1 ... imgFertPitt5.
  explicit PictogramPlaces(const QString &prefix, QWidget *parent = nullptr);

  static constexpr int kPlaces = 5;
  QList<QLabel *> images;

  // Hides every place.
  void hidePictures();
  // Place k shows picture k (an SVG drawing, PNG or JPEG); an empty or unreadable picture
  // leaves its place hidden, pictures after the fifth are not shown.
  void showPictures(const std::vector<QByteArray> &pictures);
};
