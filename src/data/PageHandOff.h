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
// double click on its composition) or of a discipline rule: the pending
// substance condition and its description, line by line, for the substance
// filter, and the data page the substances are shown on (a product's go to
// the sheet, a rule's to the list).
struct SubstancesOfProduct {
  enum class Shown { Sheet, List };
  QStringList conditionLines;
  QStringList descriptionLines;
  Shown shown = Shown::Sheet;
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

// The products of a rule of the discipline page ("Prodotti"): the product
// filter takes the rule's substances ("S.a. 1" to "S.a. 3", alone) and,
// when the rule asks for them, its crop (the use tree on the crop, the
// greenhouse box) and its adversity.
struct ProductsOfDiscipline {
  QStringList substanceCodes;  // three entries, blank when the rule has fewer
  bool setCrop = false;
  int plantProductId = 0;   // ID_PV of the rule's crop
  bool greenhouse = false;  // SERRA of the rule's crop: cbEscludiSerraPr
  bool setAdversity = false;
  QString adversityCode;  // COD_AVVERSITA of the archive
  QString adversityName;
};

// The limits of a substance on the crop of a discipline rule (LMR submenu
// of the discipline page): the MRL filter takes the substance and the
// plant product in its tree, found by the name in the search box and then
// by its id.
struct LimitsOfSubstanceOnCrop {
  QString substanceCode;
  int plantProductId = 0;
  QString plantProductName;  // DECO_ITA
};

using PageHandOff =
    std::variant<ProductsOfSubstance, SubstancesOfProduct, ProductByRegistration, LimitsOfSubstance,
                 SubstanceOfLimit, ProductsOfDiscipline, LimitsOfSubstanceOnCrop>;
