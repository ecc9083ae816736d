/*
 * Paints a 16 by 16 leaf with a lighter vein on a transparent background, so the lists need no
 * image file for the mark.
 */
#include "dialogs/widgets/LookupIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon OrganicIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath leaf;
  leaf.moveTo(2, 14);
  leaf.cubicTo(2, 4, 8, 1, 14, 2);
  leaf.cubicTo(14, 9, 9, 14, 2, 14);
  p.fillPath(leaf, QColor(46, 139, 34));
  p.setPen(QPen(QColor(220, 240, 210), 1));
  p.drawLine(QPointF(3, 13), QPointF(11, 5));
  return QIcon(pixmap);
}
