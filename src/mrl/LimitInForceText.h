#pragma once
// The limit in force of an MRL sheet as a person reads it on its own, away
// from the list's "LMR" column: the number with its unit ("0,8 mg/kg").
// Every residue limit of the archive is in milligrams per kilogram of the
// plant product.
#include <QString>
#include <QVariant>

inline constexpr auto kLimitUnit = "mg/kg";

// Empty when the value is missing or not a number.
QString LimitInForceText(const QVariant &limit);
