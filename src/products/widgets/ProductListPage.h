#pragma once
// The page "Elenco" of the products: the list grid dbGridPr over qPr, and
// the MoA table that its "Codice MoA" buttons open.
#include <QWidget>

class DataGrid;
class MemTable;
class MoaPanel;

class ProductListPage : public QWidget {
  Q_OBJECT
 public:
  // connectionName: where the MoA table is read.
  ProductListPage(MemTable &qPr, const QString &connectionName, QWidget *parent = nullptr);

  DataGrid *dbGridPr;
  MoaPanel *pnTabMoAPr;

  // The MoA table of a product row of the list, shown near the pointer.
  void showMoaTable(int record, const QPoint &pointer);

 private:
  MemTable &qPr_;
  QString connectionName_;
};
