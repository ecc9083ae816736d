#pragma once
// The label-dose dialog ("Dosi") of the treatment assistant: the doses of a
// product on a plant product (and the groups above it) against an
// adversity and its member adversities, of authorised uses only. The
// assistant sets the four inputs of Lookup, then shows the dialog and reads
// the current record of qTabella on OK, or calls LoadDosi() without
// showing it and reads the rows.
#include "dialogs/RicercaLookups.h"
#include "dialogs/widgets/TfrmRicerca.h"

class TfrmGetDosi : public TfrmRicerca {
  Q_OBJECT
 public:
  explicit TfrmGetDosi(QWidget *parent = nullptr,
                       const QString &connectionName = SqlQuery::defaultConnectionName());
  // Detaches the grid before the query goes.
  ~TfrmGetDosi() override;
  DosiLookup Lookup;
  SqlQuery &qTabella() { return Lookup.qTabella; }
  void LoadDosi() { Lookup.LoadDosi(); }

 protected:
  void Carica() override { Lookup.LoadDosi(); }
};
