#pragma once
// Search dialog of the fertilisers ("Fertilizzanti"), opened on the name
// the user typed in the fertiliser filter.
#include "dialogs/RicercaLookups.h"
#include "dialogs/widgets/TfrmRicerca.h"

class TfrmGetFertilizzanti : public TfrmRicerca {
  Q_OBJECT
 public:
  explicit TfrmGetFertilizzanti(QWidget *parent = nullptr,
                                const QString &connectionName = SqlQuery::defaultConnectionName());
  // Detaches the grid before the query goes.
  ~TfrmGetFertilizzanti() override;
  FertilizzantiLookup Lookup;

 protected:
  void Carica() override;
};

// Picks a fertiliser: on OK its ID_FERT_PROD and NOME_COMM and true.
bool SelectFertilizzante(const QString &search, int &idFertProd, QString &nomeComm,
                         QWidget *owner = nullptr);
