#pragma once
// Design-time statements of the MRL page: the limit list qLmr (one row per
// substance, plant product and mode of action), the limit record of the
// sheets qLmrDati (parameters CODICE_PA and ID_PV) and the authorised uses
// of one substance on one plant product that TImpLMR reads.
#include <QString>
#include <QStringList>

QStringList LimitListBaseStatement();
// The line that opens the conditions of qLmr, and its closing order.
QString LimitListWhereLine();
QString LimitListOrderLine();
QStringList LimitSheetStatement();

// The authorised uses (types C, D, O, T) of a substance on a plant product
// and on the products above it, in the order of the use table's key
// (ID_IMPIEGO_PA): the order in which TImpLMR reads them. Revoked uses only
// when asked.
QStringList LimitUseStatement(const QString &substanceCode, int plantProductId,
                              bool includeRevoked);
