#pragma once
// Design-time statements of the substance page: the substance list qPa and
// the substance record of the sheet qPaDati. qPa carries the marker
// "/*CAMPI_PV*/" where the use columns of the current filter go, and the
// marker "/*ID_PV*/" (twice) where the plant product of the use tree goes,
// so that each substance carries its limit on that plant product.
#include <QString>
#include <QStringList>

inline const QString kSubstanceUseColumnsMarker = QStringLiteral("/*CAMPI_PV*/");
inline const QString kSubstancePlantProductMarker = QStringLiteral("/*ID_PV*/");

QStringList SubstanceListBaseStatement();
QStringList SubstanceSheetStatement();
