#pragma once
// The look of the named display styles in the grids: a text brush and a
// font, for the ForegroundRole and FontRole of a model.
#include <QBrush>
#include <QFont>

#include "data/DisplayStyles.h"

QBrush StyleBrush(const DisplayStyle &style);
// The base font, bold when the style says so.
QFont StyleFont(const DisplayStyle &style, const QFont &base = QFont());
