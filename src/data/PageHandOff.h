#pragma once
// The work one archive page hands to another: the target page resets its
// filter, sets its controls from the hand-off and applies its filter. The
// main window offers every hand-off to its pages in turn; the page that
// knows the kind takes it.
#include <QString>
#include <QStringList>
#include <variant>

#include "data/FilterState.h"

// The products of a substance ("Prodotti singoli", "Miscele", "Tutti i
// prodotti" of the substance page): the product filter takes the
// substance as "S.a. 1", the mixture choice and what the substance filter
// had set.
struct ProductsOfSubstance {
  enum class Mix { Alone, InMixture, All };
  Mix mix = Mix::All;
  QString substanceCode;
  ComboChoice type;           // cbTipologiaPa
  ComboChoice chemicalGroup;  // cbGruppiChimiciPa
  bool useTree = false;       // cbFiltroProdVegePa
  int treeNodeId = 0;         // the current node of the substance tree
  QString fromDays;           // gg1_Pa
  QString toDays;             // gg2_Pa
  bool organic = false;       // cbPaBio
};

// The substances of a product ("Sostanze attive" of the product page, or a
// double click on its composition): the pending substance condition and
// its description, line by line, for the substance filter.
struct SubstancesOfProduct {
  QStringList conditionLines;
  QStringList descriptionLines;
};

// A product by its registration number (the command line): its sheet.
struct ProductByRegistration {
  QString registrationNumber;
};

// The limits of a substance ("LMR" of the substance page): the MRL filter
// takes the substance alone, and its list shows.
struct LimitsOfSubstance {
  QString substanceCode;
};

// The substance of a row of the MRL list: the substance filter takes it
// alone; then its sheet shows ("Sostanza Attiva") or all its products are
// listed ("Tutti i prodotti").
struct SubstanceOfLimit {
  enum class Then { Sheet, AllProducts };
  Then then = Then::Sheet;
  QString substanceCode;
};

using PageHandOff = std::variant<ProductsOfSubstance, SubstancesOfProduct, ProductByRegistration,
                                 LimitsOfSubstance, SubstanceOfLimit>;
