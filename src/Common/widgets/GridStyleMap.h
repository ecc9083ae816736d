#pragma once
// The look of the named grid styles (Common/GridStyle.h): text colour,
// weight and background.
#include <QBrush>
#include <QFont>
#include <QVariant>

#include "Common/GridStyle.h"

// The text brush of a style; an invalid variant for None (the view's own).
QVariant GridStyleForeground(const GridStyle &style);
// The background brush of a custom style that has one; invalid otherwise.
QVariant GridStyleBackground(const GridStyle &style);
// The base font in the style's weight; invalid when the style does not
// change the font.
QVariant GridStyleFont(const GridStyle &style, const QFont &base = QFont());
