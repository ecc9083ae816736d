#pragma once
// The catalogue chooser "Cataloghi disponibili": the companies that hold a
// catalogue of a plant-protection product or of a fertiliser. "OK" opens
// the catalogue of the selected company and leaves the window open, so
// several catalogues can be opened in turn; "Annulla" closes it.
#include <QDialog>

#include "Common/SqlQuery.h"
#include "archives/DocumentSource.h"

class QLabel;
class QListWidget;
class QPushButton;

class TfrmGetAziProd : public QDialog {
  Q_OBJECT
 public:
  TfrmGetAziProd(const DocumentSource &source, const QString &connectionName,
                 QWidget *parent = nullptr);
  ~TfrmGetAziProd() override;

  // Runs the statement (ProductCatalogueStatement or
  // FertiliserCatalogueStatement) and then: no row gives "Nessun catalogo
  // presente."; one row opens its catalogue at once without showing the
  // window; more rows show the window modally. Errors of the query are
  // shown.
  void showCatalogues(const QStringList &statement);

  // "OK": opens the catalogue of the selected company.
  void openSelected();

  SqlQuery qAziende;
  QLabel *lbSelezione;
  QListWidget *grdAziende;
  QPushButton *btnOK;
  QPushButton *btnAnnulla;

 protected:
  // Closing the window closes its query.
  void done(int result) override;

 private:
  void openRow(int record);

  DocumentSource source_;
};
