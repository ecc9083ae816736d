#pragma once
// The values of the MRL filter controls (panel "Filtro LMR"), one member
// per control, named after it, and the current node of the plant-product
// tree.
#include "data/FilterState.h"

struct LimitFilterState {
  ComboChoice cbPrincAtt_Lmr;      // key CODICE, text DecodificaD
  ComboChoice cbTipologiaLmr;      // COD_TIPO
  ComboChoice cbGruppiChimiciLmr;  // COD_GRUPPOCHIMICO
  bool cbFiltroProdVegeLmr = false;
  UseTreeNode TvLmr;  // current node of the plant-product tree TmpTvLmr
  // "Solo con impiego autorizzato in Italia": a row filter of the list,
  // read when the list opens.
  bool cbImpiegoItalia = false;
  bool cbEscludiDetAna = false;
  bool cbEsclSARev = false;
  bool cbIncludiSAUE = false;
  bool cbIncludiLMRFuturi = false;
  bool cbBioLMR = false;
};
