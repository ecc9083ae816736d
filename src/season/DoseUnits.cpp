#include "season/DoseUnits.h"

#include <QHash>

namespace {

const QHash<QString, DoseUnit> &UnitsByCode() {
  static const QHash<QString, DoseUnit> units = {
      {QStringLiteral("LHA"), {DoseMeasure::Volume, 1000, false}},
      {QStringLiteral("MLHA"), {DoseMeasure::Volume, 1, false}},
      {QStringLiteral("KGHA"), {DoseMeasure::Mass, 1000, false}},
      {QStringLiteral("GHA"), {DoseMeasure::Mass, 1, false}},
      {QStringLiteral("GM2"), {DoseMeasure::Mass, 10000, false}},
      {QStringLiteral("EROHA"), {DoseMeasure::Count, 1, false}},
      {QStringLiteral("LHL"), {DoseMeasure::Volume, 1000, true}},
      {QStringLiteral("MLHL"), {DoseMeasure::Volume, 1, true}},
      {QStringLiteral("KGHL"), {DoseMeasure::Mass, 1000, true}},
      {QStringLiteral("GHL"), {DoseMeasure::Mass, 1, true}},
  };
  return units;
}

const QHash<QString, QString> &CodesByText() {
  static const QHash<QString, QString> codes = {
      {QStringLiteral("l/ha"), QStringLiteral("LHA")},
      {QStringLiteral("ml/ha"), QStringLiteral("MLHA")},
      {QStringLiteral("kg/ha"), QStringLiteral("KGHA")},
      {QStringLiteral("g/ha"), QStringLiteral("GHA")},
      {QStringLiteral("g/m²"), QStringLiteral("GM2")},
      {QStringLiteral("g/m2"), QStringLiteral("GM2")},
      {QStringLiteral("erogatori/ha"), QStringLiteral("EROHA")},
      {QStringLiteral("l/hl"), QStringLiteral("LHL")},
      {QStringLiteral("ml/hl"), QStringLiteral("MLHL")},
      {QStringLiteral("kg/hl"), QStringLiteral("KGHL")},
      {QStringLiteral("g/hl"), QStringLiteral("GHL")},
  };
  return codes;
}

}  // namespace

std::optional<DoseUnit> DoseUnitOf(const QString &code, const QString &text) {
  const auto byCode = UnitsByCode().constFind(code.trimmed().toUpper());
  if (byCode != UnitsByCode().constEnd()) return *byCode;
  QString key = text.trimmed().toLower();
  key.remove(QLatin1Char(' '));
  const auto byText = CodesByText().constFind(key);
  if (byText != CodesByText().constEnd()) return UnitsByCode().value(*byText);
  return std::nullopt;
}

std::optional<double> PerHectareBase(double value, const DoseUnit &unit, double waterLitresPerHa) {
  if (!unit.perHectolitre) return value * unit.factor;
  if (waterLitresPerHa <= 0) return std::nullopt;
  return value * unit.factor * waterLitresPerHa / 100.0;
}

std::optional<double> ConvertDose(double value, const DoseUnit &from, const DoseUnit &to,
                                  double waterLitresPerHa) {
  if (from.measure != to.measure) return std::nullopt;
  // Same basis (both per ha or both per hl): a plain change of scale, no
  // water volume needed.
  if (from.perHectolitre == to.perHectolitre) return value * from.factor / to.factor;
  const std::optional<double> base = PerHectareBase(value, from, waterLitresPerHa);
  if (!base) return std::nullopt;
  if (!to.perHectolitre) return *base / to.factor;
  if (waterLitresPerHa <= 0) return std::nullopt;
  return *base * 100.0 / (to.factor * waterLitresPerHa);
}
