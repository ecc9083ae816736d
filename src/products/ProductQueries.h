#pragma once
// Design-time statements of the product page: the product list qPr and the
// label-dose list qPrDosi. The filter rebuilds both from these texts at
// every run; qPr carries the marker line "/*CAMPI_PV*/" where the use
// columns of the current filter go.
#include <QString>
#include <QStringList>

// The marker of the use columns in the product list statement.
inline const QString kUseColumnsMarker = QStringLiteral("/*CAMPI_PV*/");

QStringList ProductListBaseStatement();
QStringList ProductDoseBaseStatement();
