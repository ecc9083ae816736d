#include "substances/widgets/SubstanceDocumentActions.h"

#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "archives/widgets/DocumentOpeners.h"
#include "substances/SubstanceDocuments.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"

void OpenRegulationDocument(const QString &substanceName) {
  if (IsBlank(substanceName)) return;
  const DocumentTarget target = RegulationDocumentTarget(substanceName, CurrentDocumentSource());
  if (!target.warning.isEmpty())
    MsgAttenzione(target.warning);
  else
    OpenWithShell(target.target);
}

void OpenEuPesticidesPage(const QString &euCode) {
  const QString site =
      InstallConfig::hasCurrent() ? InstallConfig::current().euPesticidesDb : QString();
  const QString page = EuPesticidesPage(euCode, site);
  if (page.isEmpty())
    MsgAttenzione(NoEuCodeText());
  else
    OpenWithShell(page);
}
