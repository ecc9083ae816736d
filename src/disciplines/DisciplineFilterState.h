#pragma once
// The values of the discipline filter controls (panel "Filtro
// Disciplinari"), one member per control, named after it, and what the page
// keeps beside them: the code of the chosen adversity and the regions
// ticked in the region list.
#include <QString>
#include <QStringList>

#include "data/FilterState.h"

struct DisciplineFilterState {
  ComboChoice cbColtura_Disc;  // key COD_COLT_DISC
  ComboChoice cbTipoInt_Disc;  // key COD_TIPO_INT
  QString edAvversitaDisc;     // the adversity's name as the box shows it
  // COD_AVV_COLT of the adversity chosen for this filter (empty: none).
  QString CodAvversitaDisc;
  ComboChoice cbSostAtt1_Disc;  // key CODICE
  ComboChoice cbSostAtt2_Disc;
  ComboChoice cbSostAtt3_Disc;
  bool cbTutteReg = false;  // "Seleziona tutti"
  // The ticked regions of the region list, in its order: their codes and
  // names.
  QStringList regionCodes;
  QStringList regionNames;
};
