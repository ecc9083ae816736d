#pragma once
// Values of filter controls that every archive page's filter state uses.
#include <QString>

#include "Common/VEKUtils.h"

// A lookup or image combo: its edit value (the key) and the text it shows.
struct ComboChoice {
  QString key;
  QString text;
  // A combo is filled when its key is neither null nor blank: the one rule
  // for its condition, its description and its report line.
  bool Filled() const { return !IsBlank(key); }
};

// The current node of a use tree (a record of TmpTvPr, TmpTvPa).
struct UseTreeNode {
  bool present = false;  // false when the tree has no current record
  int id = 0;            // ID_NODO: the plant product's ID_PV
  QString text;          // TESTO
  int level = 0;         // LIVELLO (4: crop)
};
