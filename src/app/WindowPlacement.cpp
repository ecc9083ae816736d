#include "app/WindowPlacement.h"

#include <QStringList>

#include "Common/IniFile.h"

namespace {

const QString kFinestra = QStringLiteral("Finestra");
const QString kPosizione = QStringLiteral("Posizione");
const QString kMassimizzata = QStringLiteral("Massimizzata");

}  // namespace

WindowPlacement ReadWindowPlacement(const IniFile &settings) {
  WindowPlacement placement;
  const QStringList parts = settings.value(kFinestra, kPosizione).split(QLatin1Char(','));
  if (parts.size() != 4) return placement;
  int values[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    values[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return placement;
  }
  if (values[2] < 100 || values[3] < 100) return placement;
  placement.stored = true;
  placement.geometry = QRect(values[0], values[1], values[2], values[3]);
  placement.maximized = settings.intValue(kFinestra, kMassimizzata, 0) == 1;
  return placement;
}

void WriteWindowPlacement(IniFile &settings, const WindowPlacement &placement) {
  const QRect &g = placement.geometry;
  settings.setValue(
      kFinestra, kPosizione,
      QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
  settings.setIntValue(kFinestra, kMassimizzata, placement.maximized ? 1 : 0);
}
