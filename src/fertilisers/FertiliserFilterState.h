#pragma once
// The values of the fertiliser filter controls (panel "Filtro
// Fertilizzanti"), one member per control, named after it, and what the
// page adds to them: the current node of the active classification tree,
// the fertiliser and the type picked in the lookup dialogs, the
// consultation mode.
#include <QDate>
#include <QString>

#include "data/FilterState.h"

// The items of rgTipoClass: which classification tree is shown and used.
enum FertClassification { kOperativa = 0, kNormativa = 1 };

// The current node of a classification tree (a record of tmpTvFertStd,
// tmpTvFertSIAN).
struct FertiliserTreeNode {
  bool present = false;  // false when the tree has no current record
  int id = 0;            // ID_NODO
  QString text;          // TESTO
  int typeId = 0;        // ID_FERT_TIPO of a type node ("Normativa"); 0 otherwise
};

struct FertiliserFilterState {
  // --- "Principale"
  QString edFiltroNomeFert;  // words of the commercial name
  QString edRegFert;         // registration number
  QString edAnnoFert;        // registration year
  bool cbFertBio = false;
  bool cbFertConv = false;
  bool cbFiltraTipologiaFert = false;
  int rgTipoClass = kOperativa;
  FertiliserTreeNode node;      // current node of the active tree
  QString edFiltroDenomTipo;    // the type's name as the box shows it
  ComboChoice cbFertTitRaggr1;  // ID_FERT_TIT_RAGGR1, DESCRIZIONE
  ComboChoice cbFertMatP;       // ID_FERT_MATP, DESCRIZIONE
  ComboChoice cbFertFabb;       // ID_FERT_FABB, RAG_SOC
  ComboChoice cbFertDistr;      // ID_FERT_FABB, RAG_SOC

  // --- page-wide
  int FIdFertProd = 0;   // fertiliser picked in the search dialog (0: none)
  int FIdFertTipo = 0;   // type picked in the type dialog (0: none)
  int tipoConsulta = 0;  // item of rgTipoConsulta: 0 all, 1 not removed, 2 also in the catalogue
  QDate today;           // the day the registration year is checked against (null: today)
};
