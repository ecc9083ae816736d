#pragma once
// The cells of the "Cosa posso usare?" list for one product of the answer:
// name, whether it may be used, dose range, interval, pre-harvest interval
// with the first harvest date, applications left, modes of action, and the
// resistance note or the reasons it may not be used.
#include <QStringList>

#include "season/UsableProducts.h"

QStringList UsableHeaders();
QStringList UsableCells(const ProductAnswer &answer);
