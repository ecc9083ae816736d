/*
 * Translates grid styles to and from their component names and gives the colour their text is
 * drawn in. The two name functions mirror each other for the named kinds, so a new named kind
 * needs an entry in both.
 */
#include "Common/GridStyle.h"

GridStyle GridStyle::fromName(const QString &name) {
  const QString n = name.trimmed();
  if (n.compare(QLatin1String("cxStyleTesto_Rosso"), Qt::CaseInsensitive) == 0)
    return named(TestoRosso);
  if (n.compare(QLatin1String("cxStyleTesto_Arancione"), Qt::CaseInsensitive) == 0)
    return named(TestoArancione);
  if (n.compare(QLatin1String("cxStyleGrass"), Qt::CaseInsensitive) == 0) return named(Grass);
  if (n.compare(QLatin1String("cxStyleAnnullato"), Qt::CaseInsensitive) == 0)
    return named(Annullato);
  return {};
}

unsigned GridStyle::textRgb() const {
  switch (kind) {
    case TestoRosso:
      return 0xFF0000;
    case TestoArancione:
      return 0xFF8000;
    case Annullato:
      return 0xB9B9B9;
    case Custom:
      return rgb;
    case None:
    case Grass:
      // Grass stays black like None; what sets it apart is the weight reported by isBold().
      break;
  }
  return 0x000000;
}

QString GridStyle::name() const {
  switch (kind) {
    case TestoRosso:
      return QStringLiteral("cxStyleTesto_Rosso");
    case TestoArancione:
      return QStringLiteral("cxStyleTesto_Arancione");
    case Grass:
      return QStringLiteral("cxStyleGrass");
    case Annullato:
      return QStringLiteral("cxStyleAnnullato");
    // A Custom style has no name, so passing it through name() and fromName() yields None.
    case None:
    case Custom:
      break;
  }
  return QString();
}
