#pragma once
// The company page "Società": the read-only grid of the distributors
// (TDM.Aziende) with their web sites as links.
#include <QWidget>

class DataGrid;
class TDM;

class CompanyPage : public QWidget {
  Q_OBJECT
 public:
  explicit CompanyPage(TDM &dm, QWidget *parent = nullptr);

  DataGrid *grdSocieta;
};
