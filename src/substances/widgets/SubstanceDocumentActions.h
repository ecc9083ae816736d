#pragma once
// "Normativa" and "EU Pesticides DB" as the substance and MRL toolbars run
// them on their current row: the document or page opened with the shell,
// or the warning that there is none.
#include <QString>

// The regulation document of the substance (nothing for a blank name).
void OpenRegulationDocument(const QString &substanceName);
// The substance's page in the EU database, or "Codice UE non disponibile"
// for a blank code.
void OpenEuPesticidesPage(const QString &euCode);
