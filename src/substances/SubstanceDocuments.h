#pragma once
// The documents about a substance that the substance and MRL toolbars open:
// its regulation document ("Normativa"), kept beside the catalogues under
// the substance's name, and its page in the European Commission's database
// of pesticides ("EU Pesticides DB").
#include <QString>

#include "archives/DocumentSource.h"

// The file name of the regulation document, without ".pdf": the name with
// every blank replaced by "_" ("Olio minerale" → "Olio_minerale").
QString RegulationDocumentName(const QString &substanceName);

// Offline the file <archive folder>/cataloghi/<name>.pdf, or the warning
// "Decreti non disponibile." when there is none (a name holding a path
// separator names no file of the folder); online the publisher's address
// /vek-archivi/cataloghi/<name>.pdf.
DocumentTarget RegulationDocumentTarget(const QString &substanceName, const DocumentSource &source);

// The page of an EU code in the database whose site address is given:
// the site, "/food/plant/pesticides/eu-pesticides-database/start/screen/
// active-substances/details/" and the trimmed code percent-encoded. Empty
// for a blank code.
QString EuPesticidesPage(const QString &euCode, const QString &site);

// The warning for a substance without EU code.
QString NoEuCodeText();  // "Codice UE non disponibile"
