#pragma once
// The use columns that the product and substance lists carry, whatever the
// filter: the use (the tree node's text or blanks), the use type and its
// name, the different-interval flag and the crop's use expiry.
#include "Common/MemTable.h"

// NOME_COLTURA "Coltura", NOME_DERRATA "Derrata", NOME_CONCIA "Concia",
// NOME_ALTRO "Altro", TIPO_IMP, CARENZA_DIVERSA, SCADENZA_IMP "Scadenza
// coltura".
void AddUseColumnFields(MemTable &list);

// The calculated DecoImp "Tipo Impiego": the name of the row's TIPO_IMP.
void AddUseTypeNameField(MemTable &list);
