#pragma once
// The step tsSelAss of the treatment assistant: the plan grid
// cxGridAssTratt with its toolbar (delete, post and cancel the current row,
// then the page's plan actions).
#include <QWidget>
#include <functional>

class DataGrid;
class MemTable;
class QAction;
class QToolBar;

class PlanPage : public QWidget {
  Q_OBJECT
 public:
  explicit PlanPage(MemTable &plan, QWidget *parent = nullptr);

  QToolBar *barAssTratt;
  QAction *btnAssCancella;  // "Cancella il record corrente"
  QAction *btnAssConferma;  // "Conferma le modifiche al record corrente"
  QAction *btnAssAnnulla;   // "Annulla le modifiche al record corrente"
  DataGrid *cxGridAssTratt;

  // "Cancella il record corrente": the page may replace the plain removal
  // (the register asks and removes the treatment).
  std::function<void()> removeCurrent;

  // Enables the record buttons for the plan's state.
  void updateRecordButtons();

 signals:
  // A refused edit or record action, for the page to show.
  void errorOccurred(const QString &message);

 private:
  MemTable &plan_;
};
