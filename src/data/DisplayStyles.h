#pragma once
// Named display styles that mark states in the grids: which state uses
// which style is said by each page. A style is a text colour and a weight;
// the widgets turn it into a font and a brush.
#include <QString>

struct DisplayStyle {
  const char *name;
  int red;
  int green;
  int blue;
  bool bold;
};

// Red text: revoked or expired.
inline constexpr DisplayStyle cxStyleTesto_Rosso{"cxStyleTesto_Rosso", 255, 0, 0, false};
// Orange text: revoked with stocks, different interval, expiring.
inline constexpr DisplayStyle cxStyleTesto_Arancione{"cxStyleTesto_Arancione", 255, 128, 0, false};
// Bold black text: group rows.
inline constexpr DisplayStyle cxStyleGrass{"cxStyleGrass", 0, 0, 0, true};
// Grey text.
inline constexpr DisplayStyle cxStyleAnnullato{"cxStyleAnnullato", 185, 185, 185, false};
