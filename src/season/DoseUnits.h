#pragma once
// Doses in comparable units. A dose per hectare (l/ha, ml/ha, kg/ha, g/ha,
// g/m², dispensers/ha) or per hectolitre of water (l/hl, ml/hl, kg/hl,
// g/hl, which the water volume turns into a dose per hectare) converts to
// a base per hectare: millilitres, grams or pieces. Doses of different
// kinds (a volume and a mass), per seed or per product weight, compare with
// nothing.
#include <QString>
#include <optional>

enum class DoseMeasure { Volume, Mass, Count };

struct DoseUnit {
  DoseMeasure measure = DoseMeasure::Mass;
  double factor = 1;           // base units (ml, g, pieces) per unit
  bool perHectolitre = false;  // per hl of water rather than per ha
};

// The unit of a dose-unit code of the archive (LHA, MLHA, KGHA, GHA, MLHL,
// GHL, KGHL, LHL, GM2, EROHA), or of its text ("l/ha", "g/hl", ...) when
// the code is unknown; none for units that compare with nothing.
std::optional<DoseUnit> DoseUnitOf(const QString &code, const QString &text = QString());

// A value per hectare in base units; none when the unit is per hectolitre
// and there is no water volume.
std::optional<double> PerHectareBase(double value, const DoseUnit &unit, double waterLitresPerHa);

// value in `from` expressed in `to` (with the water volume for units per
// hectolitre); none when the two do not compare.
std::optional<double> ConvertDose(double value, const DoseUnit &from, const DoseUnit &to,
                                  double waterLitresPerHa);
