#pragma once
// The design-time statements of the fertiliser sheet, line by line; each
// reads one fertiliser through the parameter :ID_FERT_PROD.
#include <QStringList>

namespace FertiliserSheetStatements {
QStringList Data();                // qFertDati: the fertiliser's fields
QStringList Distributors();        // qFertDistr
QStringList ApplicationMethods();  // qFertModAppl
QStringList Pictograms();          // qFertPittogrammi, by pictogram code
QStringList Titles();              // qFertTitoli: main titles
QStringList Meso();                // qFertMeso: meso elements
QStringList Micro();               // qFertMicro: micro elements
QStringList RawMaterials();        // qFertMatp
}  // namespace FertiliserSheetStatements
