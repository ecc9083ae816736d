#pragma once
// The values of the substance filter controls (panel "Filtro Sostanze
// Attive"), one member per control, named after it, and what the page adds
// to them: the current node of the use tree, the pending substance
// condition handed over by the product page, the consultation mode.
#include <QDate>
#include <QString>
#include <QStringList>

#include "data/FilterState.h"

struct SubstanceFilterState {
  // --- "Principale"
  ComboChoice cbNomePa;           // key CODICE, text DecodificaD
  ComboChoice cbTipologiaPa;      // COD_TIPO
  ComboChoice cbGruppiChimiciPa;  // COD_GRUPPOCHIMICO
  bool cbFiltroProdVegePa = false;
  UseTreeNode TvPa;  // current node of the use tree
  QString gg1_Pa;    // pre-harvest interval from (days)
  QString gg2_Pa;    // to (days)
  bool cbPaBio = false;
  bool cbCRBPA = false;
  bool cbSostBasePA = false;
  bool cbSostBassoRischioPA = false;
  bool cbCsPa = false;

  // --- "Scadenze e altri filtri"
  bool cbPaScad = false;
  int cbPaTipoScad = 0;  // 0 revoca, 1 scadenza commercio, 2 scadenza utilizzo
  QDate edPaDataScad1;   // null: no value
  QDate edPaDataScad2;
  bool cbPaIscrAllegatoI = false;
  bool cbPaNoIscrAllegatoI = false;
  bool cbPaRevocata = false;

  // --- page-wide
  // The substances of a product handed over by the product page: the lines
  // of the pending condition and of its description.
  QStringList pendingCondition;
  QStringList pendingDescription;
  int tipoConsulta = 0;  // item of rgTipoConsulta: 0 all, 1 not revoked, 2 also on sale
};
