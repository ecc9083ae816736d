#pragma once
// Search dialog of the fertiliser types ("Denominazione del Tipo"),
// optionally restricted to a classification and its children.
#include "dialogs/RicercaLookups.h"
#include "dialogs/widgets/TfrmRicerca.h"

class TfrmGetFertTipo : public TfrmRicerca {
  Q_OBJECT
 public:
  explicit TfrmGetFertTipo(QWidget *parent = nullptr,
                           const QString &connectionName = SqlQuery::defaultConnectionName());
  // Detaches the grid before the query goes.
  ~TfrmGetFertTipo() override;
  FertTipoLookup Lookup;

 protected:
  void Carica() override;
};

// Picks a fertiliser type: on OK its ID_FERT_TIPO and DESCRIZIONE and true;
// false on cancel. Database errors reach the caller.
bool SelectFertTipo(int classificationId, int treeKind, int &idFertTipo, QString &descrizione,
                    QWidget *owner = nullptr);
