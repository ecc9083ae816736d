#pragma once
// The multi-selection dialog ("Selezione multipla"): which codes of a kind
// (1 pictograms, 2 H phrases, 4 mechanisms of action) a filter includes
// and which it excludes, with a search over the codes and descriptions.
#include "dialogs/widgets/TModFrmSelCodici.h"

class QLineEdit;

class TfrmGetSelMulti : public TModFrmSelCodici {
  Q_OBJECT
 public:
  explicit TfrmGetSelMulti(QWidget *owner = nullptr,
                           const QString &connectionName = SqlQuery::defaultConnectionName());

  QLineEdit *edRicerca = nullptr;
  int Kind = 1;
  QString Include;  // in: the caller's list; out (on OK): the ticked codes
  QString Exclude;
  QString Statement;  // replaces the kind's statement when not blank

  // Fills the list and ticks the codes of the two lists (showing does it
  // too); database errors reach the caller.
  void Prepare();
  // Reads the ticked codes back into Include and Exclude.
  void ReadLists();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  bool prepared_ = false;
};

// Edits the include and exclude lists of a kind; on OK they are replaced by
// the ticked codes and the result is true; on cancel they stay as they were.
bool SelectCodiciMulti(int kind, QString &include, QString &exclude,
                       const QString &statement = QString(), QWidget *owner = nullptr);
