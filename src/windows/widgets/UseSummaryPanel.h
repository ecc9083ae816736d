#pragma once
// The panel " Riepilogo Impieghi" of the product and substance sheets: the
// summary grid of the uses (dbgRiepilogoImpPr, dbgRiepilogoImpPa), grouped
// by use type with every group expanded, and its reference column and width
// as the summary's rows ask.
#include <QGroupBox>

#include "data/UseSummary.h"

class DataGrid;
class QVBoxLayout;

class UseSummaryPanel : public QGroupBox {
  Q_OBJECT
 public:
  // name: the panel's object name (pnRiepImpPR, pnRiepImpPA); uses: the
  // summary query.
  UseSummaryPanel(UseSummaryOf of, const QString &name, MemTable &uses, QWidget *parent = nullptr);

  DataGrid *grid() const { return grid_; }
  // The panel's layout, for what a sheet adds below the grid.
  QVBoxLayout *content() const { return content_; }

  // The groups expanded, the reference column shown or hidden and the width
  // set as the current uses ask; the summary back on its first row.
  void showUses();

 private:
  UseSummaryOf of_;
  MemTable &uses_;
  DataGrid *grid_;
  QVBoxLayout *content_;
};
