#include "assistant/widgets/PlanNumberDelegate.h"

#include <QLineEdit>

#include "Common/NumberText.h"
#include "Common/VekError.h"
#include "assistant/TreatmentEntry.h"
#include "windows/MessageSeam.h"

QWidget *PlanNumberDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const {
  auto *editor = new QLineEdit(parent);
  editor->setAlignment(Qt::AlignRight);
  return editor;
}

void PlanNumberDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  const QVariant value = index.data(Qt::EditRole);
  static_cast<QLineEdit *>(editor)->setText(value.isNull() ? QString()
                                                           : GeneralNumberText(value.toDouble()));
}

void PlanNumberDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const {
  const QString caption = model->headerData(index.column(), Qt::Horizontal).toString();
  try {
    model->setData(index, EntryBoxValue(static_cast<QLineEdit *>(editor)->text(), caption),
                   Qt::EditRole);
  } catch (const VekError &error) {
    MsgAttenzione(error.message());
  }
}
