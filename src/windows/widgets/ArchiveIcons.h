#pragma once
// The small pictures of the archive pages and the lookup dialogs: the organic-farming mark, the
// yellow and red lights of revoked products and the marks of the EU review
// of a substance. Drawn, not loaded, so the program carries no image files.
#include <QIcon>
#include <QPixmap>

namespace ArchiveIcons {
QPixmap Organic(int size = 16);
QPixmap YellowLight(int size = 16);
QPixmap RedLight(int size = 16);
QPixmap EuApproved(int size = 16);
QPixmap EuNotApproved(int size = 16);
}  // namespace ArchiveIcons
