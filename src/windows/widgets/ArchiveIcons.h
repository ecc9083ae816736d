#pragma once
// The small pictures of the archive pages and the lookup dialogs: the
// organic-farming mark, the yellow and red lights of revoked products and
// substances and the marks of the EU review of a substance. Drawn, not
// loaded, so the program carries no image files.
#include <QIcon>
#include <QPixmap>

namespace ArchiveIcons {
QPixmap Organic(int size = 16);
QPixmap YellowLight(int size = 16);
QPixmap RedLight(int size = 16);
QPixmap EuApproved(int size = 16);
QPixmap EuNotApproved(int size = 16);
}  // namespace ArchiveIcons

class QLabel;
class QWidget;

// The marks beside the name on a sheet, hidden until the current row asks
// for them: the organic mark and the yellow and red lights, named after the
// page ("ImgPr": ImgPrBio, ImgPrSfGiallo, ImgPrSfRosso).
struct SheetMarks {
  QLabel *organic;
  QLabel *yellowLight;
  QLabel *redLight;
  // Shows the marks the current row has.
  void show(bool isOrganic, bool hasYellowLight, bool hasRedLight) const;
};
SheetMarks CreateSheetMarks(const QString &prefix, QWidget *parent);
