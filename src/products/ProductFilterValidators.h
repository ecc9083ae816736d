#pragma once
// Entry checks of the product filter controls. Each returns an empty text
// when the value is accepted, else the message to show; the control is then
// cleared.
#include <QDate>
#include <QString>

#include "data/IntervalDays.h"

// edPrDataScad1: not before 01/09/2009. "Data minima 01/09/2009"
QString ValidateProductExpiryFrom(const QDate &date);
// edPrDataScadImpColt1: not before 01/01/2018. "Data minima 01/01/2018"
QString ValidateCropExpiryFrom(const QDate &date);
