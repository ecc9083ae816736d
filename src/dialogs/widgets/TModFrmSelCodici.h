#pragma once
// The code-selection dialog ("Selezione Codici"): a grid of codes with
// their descriptions and the check boxes "Includi" and "Escludi", with a
// navigator (First, Prior, Next, Last, Post, Cancel). Closing switches off
// any filter on the codes.
#include "dialogs/SelCodici.h"
#include "dialogs/widgets/TfrmModale.h"

class DataGrid;
class QAction;

class TModFrmSelCodici : public TfrmModale {
  Q_OBJECT
 public:
  explicit TModFrmSelCodici(QWidget *owner = nullptr,
                            const QString &connectionName = SqlQuery::defaultConnectionName());
  // Detaches the grid before the query goes.
  ~TModFrmSelCodici() override;

  SelCodici Sel;
  DataGrid *dbGrid = nullptr;
  QAction *actFirst = nullptr;
  QAction *actPrior = nullptr;
  QAction *actNext = nullptr;
  QAction *actLast = nullptr;
  QAction *actPost = nullptr;
  QAction *actCancel = nullptr;

  void done(int result) override;

 private:
  void moveToGridRow(int row);
  void updateNavigator();
};
