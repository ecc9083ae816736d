#pragma once
// The title detail window: the main titles, micro and meso elements of one
// fertiliser that belong to one title group, in a read-only grid
// ("Dettaglio", "Valore", "U.M.", "Note"), with "Chiudi". The statement is
// composed and opened when the window first shows; the window is then 21
// pixels high per row and 100; the query closes with the window.
#include <QDialog>

#include "Common/SqlQuery.h"

class DataGrid;
class QPushButton;

class TfrmDettTitolo : public QDialog {
  Q_OBJECT
 public:
  // caption: "Dettaglio Titolo " followed by the group's name.
  TfrmDettTitolo(int fertiliserId, int groupId, const QString &caption,
                 const QString &connectionName, QWidget *parent = nullptr);
  ~TfrmDettTitolo() override;

  SqlQuery qDettTitolo;
  DataGrid *dbGridDettTitolo;
  QPushButton *btnChiudi;

  // Composes and opens the statement (once; showing the window does it).
  // Database errors reach the caller.
  void Carica();

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  int fertiliserId_;
  int groupId_;
  bool loaded_ = false;
};
