#include "assistant/widgets/PlanDateDelegate.h"

#include "assistant/widgets/OptionalDateTimeEdit.h"

QWidget *PlanDateDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &) const {
  auto *editor = new OptionalDateTimeEdit(QStringLiteral("edPlanDate"), parent);
  if (!withTime_) editor->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return editor;
}

void PlanDateDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  static_cast<OptionalDateTimeEdit *>(editor)->setValue(index.data(Qt::EditRole).toDateTime());
}

void PlanDateDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const {
  const QDateTime moment = static_cast<OptionalDateTimeEdit *>(editor)->value();
  QVariant value;
  if (moment.isValid()) value = withTime_ ? moment : moment.date().startOfDay();
  model->setData(index, value, Qt::EditRole);
}
