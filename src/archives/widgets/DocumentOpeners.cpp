#include "archives/widgets/DocumentOpeners.h"

#include "Common/InstallConfig.h"
#include "Common/VEKUtils.h"
#include "archives/DocumentAccess.h"
#include "archives/LabelDocuments.h"
#include "archives/widgets/TfrmGetAziProd.h"
#include "archives/widgets/TfrmGetEtichetta.h"
#include "windows/MessageSeam.h"
#include "windows/OpenWithShell.h"

namespace {

void showCatalogues(const QStringList &statement, const QString &connectionName, QWidget *parent) {
  TfrmGetAziProd chooser(CurrentDocumentSource(), connectionName, parent);
  chooser.showCatalogues(statement);
}

// The connection of the installed access (the default one without).
QString accessConnection() {
  const DocumentAccess &access = CurrentDocumentAccess();
  return access.connectionName.isEmpty() ? SqlQuery::defaultConnectionName()
                                         : access.connectionName;
}

}  // namespace

DocumentSource CurrentDocumentSource() {
  const DocumentAccess &access = CurrentDocumentAccess();
  if (access.source) return access.source();
  DocumentSource source;
  if (InstallConfig::hasCurrent()) source.publisherSite = InstallConfig::current().publisherSite;
  return source;
}

void OpenEtichetta(const QString &number, QWidget *parent) {
  const DocumentSource source = CurrentDocumentSource();
  const LabelRequest request = ResolveLabel(number, source);
  QString target = request.target;
  if (request.chooseEdition) {
    const DocumentAccess &access = CurrentDocumentAccess();
    FtpSettings ftp;
    try {
      if (access.ftpSettings) ftp = access.ftpSettings(FtpSettings().readTimeoutMs);
    } catch (const std::exception &error) {
      MsgErrore(ErrorText(error));
      return;
    }
    const QString name = TfrmGetEtichetta::ChooseLabel(number, QString(), ftp, parent);
    if (!name.isEmpty()) target = LabelEditionAddress(name, source.publisherSite);
  }
  if (!request.warning.isEmpty()) MsgAttenzione(request.warning);
  if (!target.isEmpty()) OpenWithShell(target);
}

void OpenProductCatalogue(const QString &productCode, QWidget *parent) {
  showCatalogues(ProductCatalogueStatement(productCode), accessConnection(), parent);
}

void OpenFertiliserCatalogue(qint64 fertiliserKey, const QString &connectionName, QWidget *parent) {
  showCatalogues(FertiliserCatalogueStatement(fertiliserKey), connectionName, parent);
}

void OpenCatalogueRow(const CatalogueRow &row, const DocumentSource &source) {
  const DocumentTarget document = CatalogueTarget(row, source);
  if (!document.warning.isEmpty()) {
    MsgAttenzione(document.warning);
    return;
  }
  OpenWithShell(document.target);
}
