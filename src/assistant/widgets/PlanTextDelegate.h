#pragma once
// The cells of the plan grid that hold several lines (the label limits, the
// justification, the crop stage, the notes): one line in the cell, so every
// row stays one line high and the limits' button stays small, and the whole
// text with its lines in the cell's tooltip. Editing and the stored value
// keep the lines.
#include "Common/widgets/DataGridParts.h"

class PlanTextDelegate : public DataGridDelegate {
  Q_OBJECT
 public:
  explicit PlanTextDelegate(QObject *parent = nullptr) : DataGridDelegate(parent) {}

  bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                 const QModelIndex &index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
