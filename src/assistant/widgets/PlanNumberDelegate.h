#pragma once
// Editing the number cells of the plan grid (surface, dose, water) as the
// entry boxes read them: the Italian decimal comma, dots that group
// thousands, and a message naming the column for a text that is not a
// number (the cell then keeps its value). Drawing stays the grid's own.
#include "Common/widgets/DataGridParts.h"

class PlanNumberDelegate : public DataGridDelegate {
  Q_OBJECT
 public:
  explicit PlanNumberDelegate(QObject *parent = nullptr) : DataGridDelegate(parent) {}

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model,
                    const QModelIndex &index) const override;
};
