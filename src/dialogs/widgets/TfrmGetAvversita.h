#pragma once
// Search dialog of the adversities ("Avversità"): in archive mode the
// adversities of the archive (of a plant product unless "Mostra tutte le
// Avversità" is ticked), with their type and a link to the EPPO Global
// Database; in discipline mode those of the regional rules.
#include "dialogs/RicercaLookups.h"
#include "dialogs/widgets/TfrmRicerca.h"

class QCheckBox;
class QPushButton;

class TfrmGetAvversita : public TfrmRicerca {
  Q_OBJECT
 public:
  explicit TfrmGetAvversita(QWidget *parent = nullptr,
                            const QString &connectionName = SqlQuery::defaultConnectionName());
  // Detaches the grid before the query goes.
  ~TfrmGetAvversita() override;
  AvversitaLookup Lookup;
  QCheckBox *cbTutte = nullptr;
  QAction *actEppo = nullptr;

 protected:
  void Carica() override;
  void AfterPrepare() override;

 private:
  void updateEppo();
};

// Archive mode: on OK the COD_AVVERSITA and NOME_ITA of the chosen row.
bool SelectAvversita(const QString &search, int plantProductId, QString &codAvversita,
                     QString &nomeIta, QWidget *owner = nullptr);
// Discipline mode.
bool SelectAvversitaDisc(const QString &search, const QString &treatmentType,
                         const QString &cropCode, QString &codAvversita, QString &nomeIta,
                         QWidget *owner = nullptr);
