#include "app/widgets/CompanyPage.h"

#include <QVBoxLayout>

#include "Common/widgets/DataGrid.h"
#include "app/ServicePages.h"
#include "data/TDM.h"

CompanyPage::CompanyPage(TDM &dm, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("pnSocieta"));
  grdSocieta = CreateGrid(QStringLiteral("grdSocieta"), DefineCompanyColumns,
                          &dm.Lookup(QStringLiteral("Aziende")), this);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grdSocieta);
}
