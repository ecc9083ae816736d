#pragma once
// Item lists of the combo editors: the code lists that image combos and
// grid columns show as texts (and images) in place of stored codes.
//
// A combo item record is a code pair text "code, text" with an image index;
// FillCodeCombo builds them from plain code pairs. The grid-column forms are
// here (logic); the forms for combo boxes of the filter panels are in
// Common/widgets/GridRoutines.h.
#include <QString>
#include <QStringList>
#include <vector>

// A code pair text and the image of the item in an image combo.
struct rComboItem {
  QString pair;
  int imageIndex = 0;
};

// One item of an image combo: what is shown for a stored value.
struct GridComboItem {
  QString description;
  QString value;
  int imageIndex = -1;  // -1: no image
};
using GridComboItems = std::vector<GridComboItem>;

// Appends an item; the image index is kept only when it is 0 or more.
void AddImageComboItem(GridComboItems &items, const QString &description, const QString &value,
                       int imageIndex);

// Combo item records from code pair texts, each with the image index 0.
std::vector<rComboItem> ComboRecords(const QStringList &pairs);

// The item whose value equals the text exactly; nullptr when none does.
const GridComboItem *FindComboItem(const GridComboItems &items, const QString &value);
