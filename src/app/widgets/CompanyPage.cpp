#include "app/widgets/CompanyPage.h"

#include <QVBoxLayout>

#include "Common/widgets/DataGrid.h"
#include "app/ServicePages.h"
#include "data/TDM.h"
#include "windows/OpenWithShell.h"

CompanyPage::CompanyPage(TDM &dm, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnSocieta"));
  grdSocieta = CreateGrid(QStringLiteral("grdSocieta"), DefineCompanyColumns,
                          &dm.Lookup(QStringLiteral("Aziende")), this);
  connect(grdSocieta, &DataGrid::linkClicked, this,
          [](int, const QString &, const QString &target) {
            if (!target.trimmed().isEmpty()) OpenWithShell(target.trimmed());
          });
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grdSocieta);
}
