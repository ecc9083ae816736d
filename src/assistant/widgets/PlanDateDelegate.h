#pragma once
// Editing the date cells of the plan grid: the treatment's date and time
// (DATA_TRATT) and the first harvest day (DATA_PRIMA_RACC) in the boxes
// the entry panel uses, which can also be left empty (Delete). Drawing stays
// the grid's own.
#include "Common/widgets/DataGridParts.h"

class PlanDateDelegate : public DataGridDelegate {
  Q_OBJECT
 public:
  // withTime: date and time (DATA_TRATT); otherwise the day only, stored at
  // its start.
  PlanDateDelegate(bool withTime, QObject *parent = nullptr)
      : DataGridDelegate(parent), withTime_(withTime) {}

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;

 private:
  bool withTime_;
};
