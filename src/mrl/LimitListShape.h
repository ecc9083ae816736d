#pragma once
// The statement of the limit list as it runs: the same rows as the
// composed statement, in a shape the engines plan well.
//
// - The types and chemical groups of a substance (TIPI_PER_PA,
//   GRUPPICHIMICI_PER_PA) are joined only to test them: the joins go and
//   their conditions become exists.
// - The modes of action are joined as the distinct MoA code and group of
//   each substance, so that the rows are distinct without "distinct" over
//   the whole row: every other column follows from the limit's key, one row
//   of LMR per substance and plant product.
// - The database functions are not called per row: ImpiegoAutorizzato,
//   Tipologia and GruppoChimico are filled after the list loads, with the
//   uses of its rows (LimitUseIndex), from one statement for the uses and
//   one for the types and chemical groups of its substances.
#include <QStringList>

#include "mrl/LimitFilterComposer.h"

QStringList LimitListRunStatement(const LimitFilterResult &result);
