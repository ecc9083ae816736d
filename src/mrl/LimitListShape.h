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
// - Per row it reads only the limit, its plant product's code and name and
//   the modes of action: the columns of the substance, of the plant
//   product's sheet and of the regulations come from those tables, read
//   whole once (LimitListDetails), and the database functions are not
//   called per row (Tipologia and GruppoChimico come with the substance,
//   ImpiegoAutorizzato with the uses of the rows, LimitUseIndex). The
//   regulations are not joined.
#include <QStringList>

#include "mrl/LimitFilterComposer.h"

QStringList LimitListRunStatement(const LimitFilterResult &result);
// The same statement for the limits of some substances only (a part of the
// list read in parts); without codes, of every substance.
QStringList LimitListRunStatement(const LimitFilterResult &result,
                                  const QStringList &substanceCodes);
