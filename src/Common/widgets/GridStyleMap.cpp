/*
 * Turns a grid style into brush and font variants, leaving them invalid where the style sets
 * nothing.
 */
#include "Common/widgets/GridStyleMap.h"

#include <QColor>

QVariant GridStyleForeground(const GridStyle &style) {
  if (style.isNone()) return {};
  // The top byte is full alpha: 0x102030 becomes 0xFF102030.
  return QBrush(QColor::fromRgb(QRgb(0xFF000000u | style.textRgb())));
}

QVariant GridStyleBackground(const GridStyle &style) {
  if (style.kind != GridStyle::Custom || !style.hasBackground) return {};
  return QBrush(QColor::fromRgb(QRgb(0xFF000000u | style.backgroundRgb)));
}

QVariant GridStyleFont(const GridStyle &style, const QFont &base) {
  if (!style.isBold()) return {};
  QFont font = base;
  font.setBold(true);
  return font;
}
