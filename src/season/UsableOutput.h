#pragma once
// The answer of "Cosa posso usare?" as vekcheck prints it: text, one JSON
// array (one object per product with product, registration_number, usable,
// remaining, reasons as a list of {rule, message}, and the label facts), or
// CSV with a header row.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "season/UsableProducts.h"

// Applications left under both the label and the regional caps (none: no
// limit known).
std::optional<int> RemainingApplications(const ProductAnswer &answer);

QString UsableText(const QList<ProductAnswer> &answers);
QByteArray UsableJson(const QList<ProductAnswer> &answers);
QByteArray UsableCsv(const QList<ProductAnswer> &answers);
