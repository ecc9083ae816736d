#pragma once
// The page "Dosi" of the products: the label-dose grid dbGridPrDosi over
// qPrDosi, one group per product; its "Codice MoA" buttons open the MoA
// table, its "Epoca intervento" and "Note" buttons the text window.
#include <QWidget>
#include <functional>

class DataGrid;
class MemTable;
class MoaPanel;
struct DoseTextWindow;

class ProductDosesPage : public QWidget {
  Q_OBJECT
 public:
  ProductDosesPage(MemTable &qPrDosi, const QString &connectionName, QWidget *parent = nullptr);

  DataGrid *dbGridPrDosi;
  MoaPanel *pnTabMoADosi;

  // Opens the text window of a long field of the current dose (the modal
  // text window of the information windows unless replaced, e.g. by tests).
  std::function<void(const DoseTextWindow &window, MemTable &doses)> showTextWindow;

  void showMoaTable(int record, const QPoint &pointer);
  // The button of a cell: MoA table or text window.
  void ButtonClicked(int record, const QString &column);

 private:
  MemTable &qPrDosi_;
  QString connectionName_;
};
