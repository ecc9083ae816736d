#pragma once
// The values of the product filter controls (panel "Filtro Prodotti"), one
// member per control, named after it. The panel reads its controls into
// this struct; ProductFilterComposer turns it into the statement of the
// product list, the descriptions and the report filter lines.
#include <QDate>
#include <QString>

#include "data/FilterState.h"

// The three radio buttons of the substance mixture.
enum class SubstanceMix { DaSolo, InMiscela, Tutti };  // rbSaDaSolo, rbSaInMiscela, rbSaTutti

struct ProductFilterState {
  // --- "Principale"
  ComboChoice cbNomePr;       // key COD_PRODOTTO, text NomeCommercialeD
  ComboChoice cbTipologiaPr;  // COD_TIPO
  bool cbFiltroProdVegePr = false;
  UseTreeNode TvPr;            // current node of the use tree
  ComboChoice cbPrincAtt_Pr;   // S.a. 1: CODICE, DecodificaD
  ComboChoice cbPrincAtt_Pr2;  // S.a. 2
  ComboChoice cbPrincAtt_Pr3;  // S.a. 3
  ComboChoice cbTipoComp;      // COD_TIPO_COMP
  SubstanceMix saMix = SubstanceMix::Tutti;
  ComboChoice cbDistribPr;  // COD_AZIENDA
  bool cbPrBio = false;
  QString edAvversita;            // text shown
  QString selectedAdversityCode;  // COD_AVVERSITA chosen through the dialog
  bool cbEscludiSerraPr = false;
  bool cbEscludiCampoPr = false;
  QString gg1_Pr;  // pre-harvest interval from (days)
  QString gg2_Pr;  // to (days)

  // --- "CLP e MoA"
  QString edPittInc;  // quoted codes, comma-separated
  QString edPittEsc;
  ComboChoice cbAvvertPrInc;  // N, A, P
  ComboChoice cbAvvertPrEsc;
  QString edFrasiHInc;
  QString edFrasiHEsc;
  QString edMoAInc;
  QString edMoAEsc;
  ComboChoice cbResistenza;  // adds no condition of its own (fills edMoAEsc)
  bool cbCorrobPR = false;
  bool cbSBPR = false;
  bool cbSBRPR = false;
  bool cbCSPR = false;
  bool cbBufferzonePRS = false;
  bool cbBufferzonePRN = false;

  // --- "Scadenze e altri filtri"
  QString edRegPr;   // registration number, digits
  QDate edDataReg1;  // null: no value
  QDate edDataReg2;
  bool cbPrScad = false;
  int cbPrTipoScad = 0;  // 0 revoca, 1 scadenza commercio, 2 scadenza utilizzo
  QDate edPrDataScad1;
  QDate edPrDataScad2;
  bool cbPrInCorso = false;
  ComboChoice cbPrAutStr;    // AUTORIZZAZIONI_STR.CODICE
  ComboChoice cbFormulazPr;  // COD_GRUPPO_FRM
  bool cbPrRevocato = false;
  bool cbPrScadImp = false;
  ComboChoice cbPrScadImpColtura;  // key ID_PV, text NOME_COLTURA
  QDate edPrDataScadImpColt1;
  QDate edPrDataScadImpColt2;
  ComboChoice cbPrAzienda;  // COD_AZIENDA
  bool cbPFnPO = false;
  bool cbPFnPE = false;
  ComboChoice cbGruppiChimiciPr;  // COD_GRUPPOCHIMICO

  // --- page-wide
  int tipoConsulta = 0;        // item of rgTipoConsulta: 0 all, 1 not revoked, 2 also on sale
  bool cbRicercaDosi = false;  // dose display on
  QDate today;                 // the day the dose expiries are compared with
};
