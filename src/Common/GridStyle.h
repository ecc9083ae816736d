#pragma once
// Named text styles of the grid cells and group rows.
//
// A colour rule of a grid returns one of these for a cell or a row; the
// widget layer turns it into a font and a brush (Common/widgets/
// GridStyleMap.h). The named kinds are the states every page marks the same
// way: red text for revoked or expired, orange for revoked with stocks,
// different interval or expiring, bold for group rows, grey for cancelled.
// Custom styles carry their own colour for the rare page that needs one.
#include <QMetaType>
#include <QString>

struct GridStyle {
  enum Kind { None, TestoRosso, TestoArancione, Grass, Annullato, Custom };

  Kind kind = None;
  // Custom only: text colour 0xRRGGBB, bold weight, optional background.
  unsigned rgb = 0;
  bool bold = false;
  bool hasBackground = false;
  unsigned backgroundRgb = 0xFFFFFF;

  static GridStyle named(Kind kind) {
    GridStyle s;
    s.kind = kind;
    return s;
  }
  static GridStyle custom(int red, int green, int blue, bool bold = false) {
    GridStyle s;
    s.kind = Custom;
    s.rgb = (unsigned(red & 0xFF) << 16) | (unsigned(green & 0xFF) << 8) | unsigned(blue & 0xFF);
    s.bold = bold;
    return s;
  }
  // The style of a component name: "cxStyleTesto_Rosso", "cxStyleTesto_Arancione",
  // "cxStyleGrass", "cxStyleAnnullato"; None for any other name.
  static GridStyle fromName(const QString &name);

  bool isNone() const { return kind == None; }
  // The text colour (0xRRGGBB) the style draws with; black for None.
  unsigned textRgb() const;
  bool isBold() const { return kind == Grass || (kind == Custom && bold); }
  // The component name of a named style; empty for None and Custom.
  QString name() const;

  bool operator==(const GridStyle &other) const = default;
};

Q_DECLARE_METATYPE(GridStyle)
