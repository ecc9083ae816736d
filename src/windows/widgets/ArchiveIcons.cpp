#include "windows/widgets/ArchiveIcons.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

QPixmap canvas(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

QPixmap light(int size, const QColor &colour) {
  QPixmap pixmap = canvas(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::darkGray, 1));
  p.setBrush(colour);
  p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
  return pixmap;
}

// A ring of stars on a blue ground, crossed in red when not approved.
QPixmap euMark(int size, bool approved) {
  QPixmap pixmap = canvas(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(0, 2, size, size - 4), QColor(0, 51, 153));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 204, 0));
  const QPointF centre(size / 2.0, size / 2.0);
  const double radius = size * 0.3;
  for (int i = 0; i < 12; ++i) {
    const double angle = i * M_PI / 6;
    p.drawEllipse(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)), 0.9, 0.9);
  }
  if (!approved) {
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(QPointF(1, 1), QPointF(size - 1, size - 1));
    p.drawLine(QPointF(size - 1, 1), QPointF(1, size - 1));
  }
  return pixmap;
}

}  // namespace

namespace ArchiveIcons {

QPixmap Organic(int size) {
  QPixmap pixmap = canvas(size);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath leaf;
  leaf.moveTo(size * 0.15, size * 0.85);
  leaf.cubicTo(size * 0.1, size * 0.3, size * 0.5, size * 0.1, size * 0.9, size * 0.1);
  leaf.cubicTo(size * 0.9, size * 0.55, size * 0.6, size * 0.9, size * 0.15, size * 0.85);
  p.setPen(QPen(QColor(0, 100, 0), 1));
  p.setBrush(QColor(60, 170, 60));
  p.drawPath(leaf);
  p.drawLine(QPointF(size * 0.15, size * 0.85), QPointF(size * 0.7, size * 0.3));
  return pixmap;
}

QPixmap YellowLight(int size) {
  return light(size, QColor(255, 210, 0));
}

QPixmap RedLight(int size) {
  return light(size, QColor(220, 0, 0));
}

QPixmap EuApproved(int size) {
  return euMark(size, true);
}

QPixmap EuNotApproved(int size) {
  return euMark(size, false);
}

}  // namespace ArchiveIcons

namespace {

QLabel *markLabel(const QString &name, const QPixmap &pixmap, QWidget *parent) {
  auto *label = new QLabel(parent);
  label->setObjectName(name);
  label->setPixmap(pixmap);
  label->hide();
  return label;
}

}  // namespace

void SheetMarks::show(bool isOrganic, bool hasYellowLight, bool hasRedLight) const {
  organic->setVisible(isOrganic);
  yellowLight->setVisible(hasYellowLight);
  redLight->setVisible(hasRedLight);
}

SheetMarks CreateSheetMarks(const QString &prefix, QWidget *parent) {
  return {markLabel(prefix + QStringLiteral("Bio"), ArchiveIcons::Organic(20), parent),
          markLabel(prefix + QStringLiteral("SfGiallo"), ArchiveIcons::YellowLight(20), parent),
          markLabel(prefix + QStringLiteral("SfRosso"), ArchiveIcons::RedLight(20), parent)};
}
