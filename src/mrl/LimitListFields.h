#pragma once
// The calculated fields of the limit list qLmr and of the limit record
// qLmrDati (the same names and the same rules on both):
//   DecoPAd         the substance name decoded (DecoPA)
//   TipoImpiego     the use-type letters of the substance on the plant
//                   product ("S,C", LimitUses.h)
//   CarenzaDiversa  the interval flag of the last of those uses
//   LmrFuturo       the future limit: "0,1", "0,01*", "0,1 dal 06/01/2027"
//   LmrPrec         the previous limit: "0,1 fino al 11/05/2026"
// TipoImpiego and CarenzaDiversa come from a source the page data gives:
// for the list, the index of the uses of its rows, read after it loads; for
// the record, TImpLMR.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

#include "Common/MemTable.h"
#include "mrl/LimitUses.h"

// A future or previous limit: empty unless the limit is above 0; else the
// number in its shortest form with the decimal comma, "*" at the limit of
// determination, and the joiner (" dal ", " fino al ") with the date when
// there is one.
QString LimitChangeText(const QVariant &limit, const QVariant &atDetermination,
                        const QVariant &date, const QString &joiner);

// The uses of a substance (CODICE_PA) on a plant product (ID_PV).
using LimitUseSource = std::function<LimitUse(const QString &substanceCode, int plantProductId)>;

// Adds the calculated fields (the table must not have them yet). The
// decoded names are remembered per stored text while the table lives.
// Without a source of uses TipoImpiego and CarenzaDiversa are plain fields.
void AddLimitCalculatedFields(MemTable &table, LimitUseSource uses);

// The field of the limit list that the running statement leaves to the
// uses of its rows, ImpiegoAutorizzato, calculated from the index; and the
// source of TipoImpiego and CarenzaDiversa for AddLimitCalculatedFields
// from the same index. The index is read after the list loads: the page
// then has the list's calculated fields computed again
// (MemTable::refreshCalculated), each row when it is first read.
LimitUseSource AddLimitListUseFields(MemTable &qLmr, const LimitUseIndex &uses);
