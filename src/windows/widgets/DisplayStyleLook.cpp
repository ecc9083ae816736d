#include "windows/widgets/DisplayStyleLook.h"

QBrush StyleBrush(const DisplayStyle &style) {
  return QBrush(QColor(style.red, style.green, style.blue));
}

QFont StyleFont(const DisplayStyle &style, const QFont &base) {
  QFont font = base;
  font.setBold(style.bold);
  return font;
}
